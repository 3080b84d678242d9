#include "core/platform/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vexo {

std::string FileLock::lockFileOf(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    if (slash == std::string::npos)
        return "." + file + ".lock";
    return file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock";
}

namespace {

bool isSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

std::optional<FileLock> FileLock::of(const std::string& file, std::chrono::milliseconds wait)
{
    const std::string lockFile = lockFileOf(file);
    // Polled rather than blocked on, so that a holder that never lets go
    // costs at most the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Never through a link: the lock file is ours and stays where it is.
        // A FIFO opens at once without blocking and is refused below.
        posix::Descriptor descriptor(
            ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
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

        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            if (::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0)
                break;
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

        // The holder before may have removed the file this one waited on:
        // a lock on a file no longer at the path keeps no one out, since the
        // next caller makes a new file there. Then again, on that one.
        struct stat atPath { };
        if (::lstat(lockFile.c_str(), &atPath) == 0) {
            if (isSameFile(atPath, info))
                return FileLock(descriptor.release(), lockFile);
        } else if (errno != ENOENT) {
            return fail(errno);
        }
    }
}

bool FileLock::removeLockFile()
{
    // Only a holder removes the file, so what is at the path is the one held
    // unless someone replaced it behind the lock's back; that is left alone.
    struct stat held { };
    struct stat atPath { };
    if (::fstat(descriptor_.get(), &held) != 0 || ::lstat(lockFile_.c_str(), &atPath) != 0)
        return false;
    if (!isSameFile(held, atPath)) {
        errno = ESTALE;
        return false;
    }
    return ::unlink(lockFile_.c_str()) == 0;
}

FileLock::FileLock(int descriptor, std::string lockFile)
    : descriptor_(descriptor)
    , lockFile_(std::move(lockFile))
{
}

} // namespace vexo
