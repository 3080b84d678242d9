#include "core/engine/admin/PackageManagerLocks.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo::PrivilegedRemoval {

namespace {

enum class Manager { apt, pacman, dnf };

struct Owner {
    std::string_view patternEnd; // the pattern below the system root
    Manager manager;
};

constexpr std::array<Owner, 5> owners { {
    { "/var/cache/apt/archives/*.deb", Manager::apt },
    { "/var/cache/apt/archives/partial/*", Manager::apt },
    { "/var/cache/pacman/pkg/*.pkg.tar*", Manager::pacman },
    { "/var/cache/dnf/*/packages/*.rpm", Manager::dnf },
    { "/var/cache/libdnf5/*/packages/*.rpm", Manager::dnf },
} };

enum class Take { held, busy, absent, failed };

// apt's and rpm's way: a write lock on the whole file, without waiting. The
// file is made if missing (as they make it); a link in its place is refused.
Take takeWriteLock(const std::string& path, std::vector<posix::Descriptor>& held)
{
    posix::Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0640));
    if (file.get() < 0)
        return errno == ENOENT ? Take::absent : Take::failed;
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(file.get(), F_SETLK, &lock) != 0)
        return errno == EACCES || errno == EAGAIN ? Take::busy : Take::failed;
    held.push_back(std::move(file));
    return Take::held;
}

// A lock file made here, where a signal handler finds it: a helper ended by
// a signal removes it before it goes, or pacman would refuse to run until
// someone deleted the file by hand.
struct MadeLockFile {
    volatile std::sig_atomic_t isSet;
    char path[PATH_MAX];
    dev_t device;
    ino_t inode;
};

// One per system root that has a pacman lock; the installed helper has one.
MadeLockFile madeLockFiles[4];

// Removes the file at the lock file's path while it is still the one made
// here. Async-signal-safe. (Between the look and the removal only root could
// swap the file, and pacman never makes its lock where ours stands.)
void removeIfStillMade(const MadeLockFile& made) noexcept
{
    struct stat info { };
    if (::lstat(made.path, &info) == 0 && info.st_dev == made.device && info.st_ino == made.inode)
        ::unlink(made.path);
}

void releaseMadeFiles(std::vector<std::size_t>& slots)
{
    for (std::size_t slot : slots) {
        removeIfStillMade(madeLockFiles[slot]);
        madeLockFiles[slot].isSet = 0;
    }
    slots.clear();
}

// Holds endingSignals back while it lives.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        sigset_t signals;
        sigemptyset(&signals);
        for (int number : endingSignals)
            sigaddset(&signals, number);
        ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_ {};
};

// pacman's way: the lock is the file itself, made exclusively. It is noted
// for a signal handler before a signal can end the helper.
Take makeLockFile(const std::string& path, std::vector<posix::Descriptor>& held, std::vector<std::size_t>& made)
{
    std::size_t slot = 0;
    while (slot < std::size(madeLockFiles) && madeLockFiles[slot].isSet != 0)
        ++slot;
    if (slot == std::size(madeLockFiles) || path.size() >= sizeof madeLockFiles[slot].path)
        return Take::failed; // a lock that could be left behind is not taken
    const EndingSignalsHeld signalsHeld;
    posix::Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0000));
    if (file.get() < 0)
        return errno == EEXIST ? Take::busy : errno == ENOENT ? Take::absent : Take::failed;
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        ::unlink(path.c_str());
        return Take::failed;
    }
    MadeLockFile& noted = madeLockFiles[slot];
    std::memcpy(noted.path, path.c_str(), path.size() + 1);
    noted.device = info.st_dev;
    noted.inode = info.st_ino;
    noted.isSet = 1;
    held.push_back(std::move(file));
    made.push_back(slot);
    return Take::held;
}

// dnf's process locks hold the number of the process that owns them while
// it runs; a file naming no running process is stale, as dnf itself reads it.
Take checkProcessLock(const std::string& path)
{
    posix::Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0)
        return errno == ENOENT ? Take::absent : Take::failed;
    char text[21] {};
    const ssize_t count = ::read(file.get(), text, sizeof text - 1);
    if (count < 0)
        return Take::failed;
    std::string digits(text, static_cast<std::size_t>(count));
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.pop_back();
    if (digits.empty())
        return Take::absent;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return Take::failed; // dnf stops at such a file too
    }
    struct stat info { };
    return ::stat(("/proc/" + digits).c_str(), &info) == 0 ? Take::busy : Take::absent;
}

} // namespace

PackageManagerLocks::~PackageManagerLocks()
{
    for (auto& [key, state] : states_) {
        releaseMadeFiles(state.madeFiles);
        state.held.clear();
    }
}

void PackageManagerLocks::removeMadeLockFilesNow() noexcept
{
    for (const MadeLockFile& made : madeLockFiles) {
        if (made.isSet != 0)
            removeIfStillMade(made);
    }
}

std::optional<std::string> PackageManagerLocks::refusal(const std::string& root)
{
    const Owner* owner = nullptr;
    for (const Owner& candidate : owners) {
        if (root.ends_with(candidate.patternEnd)) {
            owner = &candidate;
            break;
        }
    }
    if (owner == nullptr)
        return std::nullopt;
    const std::string systemRoot = root.substr(0, root.size() - owner->patternEnd.size());
    const std::string key = std::to_string(static_cast<int>(owner->manager)) + systemRoot;
    if (const auto found = states_.find(key); found != states_.end())
        return found->second.refusal;

    State& state = states_[key];
    std::vector<Take> takes;
    switch (owner->manager) {
    case Manager::apt:
        takes.push_back(takeWriteLock(systemRoot + "/var/cache/apt/archives/lock", state.held));
        break;
    case Manager::pacman:
        takes.push_back(makeLockFile(systemRoot + "/var/lib/pacman/db.lck", state.held, state.madeFiles));
        break;
    case Manager::dnf:
        takes.push_back(takeWriteLock(systemRoot + "/var/lib/rpm/.rpm.lock", state.held));
        takes.push_back(checkProcessLock(systemRoot + "/var/cache/dnf/download_lock.pid"));
        takes.push_back(checkProcessLock(systemRoot + "/var/lib/dnf/rpmdb_lock.pid"));
        break;
    }
    for (Take take : takes) {
        if (take == Take::busy) {
            state.refusal = std::string(packageManagerRunningText);
            break;
        }
        if (take == Take::failed)
            state.refusal = std::string(packageManagerUncheckedText);
    }
    if (state.refusal) {
        releaseMadeFiles(state.madeFiles);
        state.held.clear();
    }
    return state.refusal;
}

} // namespace vexo::PrivilegedRemoval
