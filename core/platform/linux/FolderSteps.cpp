#include "core/platform/linux/FolderSteps.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace vexo::foldersteps {

namespace {

// Keeps a converted date inside what a nanosecond clock can hold, so an absurd
// time stamp on disk cannot overflow the conversion.
std::chrono::system_clock::time_point toTimePoint(const struct timespec& time)
{
    constexpr std::int64_t limitSeconds = 9'000'000'000;
    const std::int64_t seconds = std::clamp<std::int64_t>(time.tv_sec, -limitSeconds, limitSeconds);
    const auto sinceEpoch = std::chrono::seconds(seconds) + std::chrono::nanoseconds(time.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

} // namespace

void fillValues(const struct stat& status, FileValues& values)
{
    if (S_ISDIR(status.st_mode))
        values.kind = FileKind::directory;
    else if (S_ISREG(status.st_mode))
        values.kind = FileKind::regularFile;
    else if (S_ISLNK(status.st_mode))
        values.kind = FileKind::symbolicLink;
    else
        values.kind = FileKind::other;
    values.allocatedBytes = static_cast<std::int64_t>(status.st_blocks) * 512;
    values.logicalBytes = static_cast<std::int64_t>(status.st_size);
    values.linkCount = static_cast<std::int64_t>(status.st_nlink);
    values.maySharedContent = false;
    values.modifiedAt = toTimePoint(status.st_mtim);
    values.accessedAt = toTimePoint(status.st_atim);
}

int openFolderAt(int parent, const char* name)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::openat(parent, name, flags | O_NOATIME);
    if (descriptor < 0 && errno == EPERM)
        descriptor = ::openat(parent, name, flags);
    return descriptor;
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace vexo::foldersteps
