#include "core/engine/admin/PackageManagerLocks.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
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

// pacman's way: the lock is the file itself, made exclusively.
Take makeLockFile(const std::string& path, std::vector<posix::Descriptor>& held, std::vector<std::string>& made)
{
    posix::Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0000));
    if (file.get() < 0)
        return errno == EEXIST ? Take::busy : errno == ENOENT ? Take::absent : Take::failed;
    held.push_back(std::move(file));
    made.push_back(path);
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
        for (const std::string& path : state.madeFiles)
            ::unlink(path.c_str());
        state.held.clear();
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
        for (const std::string& path : state.madeFiles)
            ::unlink(path.c_str());
        state.madeFiles.clear();
        state.held.clear();
    }
    return state.refusal;
}

} // namespace vexo::PrivilegedRemoval
