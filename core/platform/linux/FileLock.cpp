#include "core/platform/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexo {

std::string FileLock::lockFileOf(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return "." + file + ".lock";
    return file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock";
}

std::optional<FileLock> FileLock::of(const std::string& file, std::chrono::milliseconds wait)
{
    // Never through a link: the lock file is ours and stays where it is. A
    // FIFO opens at once without blocking and is refused below.
    posix::Descriptor descriptor(
        ::open(lockFileOf(file).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (descriptor.get() < 0)
        return std::nullopt;
    // Closes first, so that errno tells the caller why.
    const auto fail = [&descriptor](int error) {
        descriptor.reset(-1);
        errno = error;
        return std::nullopt;
    };
    struct stat info { };
    if (::fstat(descriptor.get(), &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return fail(EINVAL);

    // Polled rather than blocked on, so that a holder that never lets go
    // costs at most the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0)
            return FileLock(descriptor.release());
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return fail(errno);
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return fail(EWOULDBLOCK);
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

FileLock::FileLock(int descriptor)
    : descriptor_(descriptor)
{
}

} // namespace vexo
