#pragma once

#include "core/platform/Descriptor.h"

#include <array>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::PrivilegedRemoval {

inline constexpr std::string_view packageManagerRunningText
    = "The package manager is running; its downloads were left alone.";
inline constexpr std::string_view packageManagerUncheckedText
    = "The package manager's lock could not be taken, so its downloads were left alone.";

// The signals that end the helper, after it has removed the lock files it made.
// SIGQUIT is Ctrl+\ in the terminal that started the program: it reaches the
// helper too, and must not leave pacman locked out.
inline constexpr std::array<int, 4> endingSignals { SIGTERM, SIGINT, SIGHUP, SIGQUIT };

// The administrator helper removes a package manager's downloaded packages
// only while it holds that package manager's own lock, taken as the package
// manager takes it, so that no download or installation is using them:
// - apt: a write lock (fcntl F_SETLK) on "lock" in /var/cache/apt/archives,
//   made if missing, as apt and apt-get clean take it;
// - pacman: /var/lib/pacman/db.lck made exclusively (pacman's own rule: the
//   file existing means pacman is running), removed again afterwards, also
//   when the helper is ended by a signal (removeMadeLockFilesNow), and only
//   while the file there is still the one made here;
// - dnf (dnf and libdnf5 caches): rpm's transaction lock, a write lock on
//   /var/lib/rpm/.rpm.lock, which rpm holds while dnf 4 or dnf 5 installs or
//   removes packages. dnf's own locks are not taken: dnf 4's process locks
//   (/var/cache/dnf/download_lock.pid, /var/lib/dnf/rpmdb_lock.pid) are read
//   once, and one naming a running process counts as busy, but nothing keeps
//   a dnf that starts after that look from downloading; dnf 5 writes no such
//   files and its own locks (/run/dnf) are not looked at, so a dnf 5 that is
//   downloading, not installing, is not seen.
// A lock is taken at the first entry that needs it and held until this
// object goes; a lock whose folder is missing stands for a package manager
// that is not there, which cannot be running. The paths are found from the
// file pattern of permittedRoots the entry matched, so a pattern under
// another system root (the tests') uses the locks under that root.
class PackageManagerLocks {
public:
    PackageManagerLocks() = default;
    PackageManagerLocks(const PackageManagerLocks&) = delete;
    PackageManagerLocks& operator=(const PackageManagerLocks&) = delete;
    ~PackageManagerLocks();

    // Why files matched by the file pattern `root` must be left alone now
    // (the user's words), or nothing when they may go: the pattern belongs
    // to no package manager, or its lock is held here.
    std::optional<std::string> refusal(const std::string& root);

    // Removes the lock files that the PackageManagerLocks of this process
    // made and still hold, each only while the file at its path is still the
    // one made (same device and inode; a db.lck pacman made after ours was
    // deleted stays). Only async-signal-safe calls: for a handler of
    // endingSignals, before it calls _exit. While a lock file is made and
    // noted these signals wait, so none is missed.
    static void removeMadeLockFilesNow() noexcept;

private:
    struct State {
        std::optional<std::string> refusal;
        std::vector<posix::Descriptor> held;
        std::vector<std::size_t> madeFiles; // slots of lock files made here, removed again on release
    };
    std::map<std::string, State> states_; // by package manager and system root
};

} // namespace vexo::PrivilegedRemoval
