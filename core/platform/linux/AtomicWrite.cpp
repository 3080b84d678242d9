#include "core/platform/AtomicWrite.h"
#include "core/platform/linux/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

namespace {

std::string failure(const std::string& what, const std::string& path, int error)
{
    return "Cannot " + what + " " + path + ": " + std::strerror(error);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of links at `path` ends at (the path itself when it is no
// link), so that a file kept as a link (by a dotfiles manager, say) is
// written where it is and the link stays. A link that leads nowhere names the
// file to create. Absent, with errno set, for a chain that loops.
std::optional<std::string> linkedFile(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info { };
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        if (target.empty() || target.front() != '/') {
            const std::string folder = folderOf(current);
            target = (folder == "/" ? "" : folder) + "/" + target;
        }
        current = std::move(target);
    }
    errno = ELOOP;
    return std::nullopt;
}

// A name of up to 255 bytes leaves room for the temporary name's own 12.
constexpr std::size_t keptNameBytes = 200;

} // namespace

std::optional<std::string> writeFileAtomically(const std::string& given, const std::string& contents, mode_t mode)
{
    const std::optional<std::string> resolved = linkedFile(given);
    if (!resolved)
        return failure("write", given, errno);
    const std::string& path = *resolved;
    const std::string name = nameOf(path);
    if (name.empty() || name == "." || name == "..")
        return failure("write", path, EISDIR);
    const std::string folder = folderOf(path);

    // Hidden and unique beside the target, so the rename stays on one file system.
    std::string temporary = (folder == "/" ? "" : folder) + "/." + name.substr(0, keptNameBytes) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure("write", path, errno);

    auto abandon = [&](const std::string& what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure(what, path, error);
    };
    // A file that is there keeps its permissions: a user who made it private
    // finds it private after the write.
    struct stat existing { };
    const mode_t kept
        = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 0777 : mode;
    if (::fchmod(fd, kept) != 0)
        return abandon("set the permissions of");
    if (!posix::writeAll(fd, contents))
        return abandon("write");
    if (::fsync(fd) != 0)
        return abandon("write");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure("write", path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure("replace", path, error);
    }

    // Make the rename itself durable. Some file systems cannot flush a folder;
    // the new file is in place regardless, so only a real I/O error counts.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const bool isFlushed = ::fsync(folderFd) == 0 || errno == EINVAL || errno == EROFS;
        const int error = errno;
        ::close(folderFd);
        if (!isFlushed)
            return failure("write", path, error);
    }
    return std::nullopt;
}

} // namespace vexo
