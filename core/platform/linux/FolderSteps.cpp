#include "core/platform/linux/FolderSteps.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

std::optional<MountPlace> mountPlaceOf(int descriptor, const char* name)
{
    struct statx status { };
    if (::statx(descriptor, name, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &status) != 0)
        return std::nullopt;
    MountPlace place;
    place.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    place.inode = static_cast<ino_t>(status.stx_ino);
    place.hasMountID = (status.stx_mask & STATX_MNT_ID) != 0;
    place.mountID = place.hasMountID ? status.stx_mnt_id : 0;
    place.knowsMountRoot = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    place.isMountRoot = place.knowsMountRoot && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return place;
}

bool isMountPointBelow(const MountPlace& parent, const MountPlace& folder)
{
    if (folder.isMountRoot)
        return true;
    if (folder.hasMountID && parent.hasMountID)
        return folder.mountID != parent.mountID;
    return !folder.knowsMountRoot && folder.device != parent.device;
}

bool isMountPointAtTop(int descriptor, const MountPlace& folder)
{
    if (folder.knowsMountRoot)
        return folder.isMountRoot;
    const int parent = ::openat(descriptor, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return false;
    const std::optional<MountPlace> parentPlace = mountPlaceOf(parent);
    ::close(parent);
    // ".." of the root is the root itself, which is no mount point below anything.
    return parentPlace && !(parentPlace->device == folder.device && parentPlace->inode == folder.inode)
        && isMountPointBelow(*parentPlace, folder);
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace vexo::foldersteps
