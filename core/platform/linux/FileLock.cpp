#include "core/platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vexo {

std::string FileLock::lockFileOf(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return "." + file + ".lock";
    return file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock";
}

std::optional<FileLock> FileLock::of(const std::string& file)
{
    // Never through a link: the lock file is ours and stays where it is.
    const int descriptor
        = ::open(lockFileOf(file).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (descriptor < 0)
        return std::nullopt;
    int result = 0;
    while ((result = ::flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) { }
    if (result != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return std::nullopt;
    }
    return FileLock(descriptor);
}

FileLock::FileLock(int descriptor)
    : descriptor_(descriptor)
{
}

} // namespace vexo
