#pragma once

#include "core/platform/Descriptor.h"

#include <chrono>
#include <optional>
#include <string>

namespace vexo {

// An exclusive lock between every writer of one of the program's own files,
// other processes included: flock on a lock file beside it, held while the
// value lives. Each read-modify-write of the history, the protected paths or
// the settings runs under it, so that no writer loses another's entry.
class FileLock {
public:
    // Long enough for any other writer to finish its write; a holder that
    // keeps the lock longer is stuck or hostile and is reported, not waited on.
    static constexpr std::chrono::milliseconds workerWait { 3000 };
    // What the window's thread may spend on a lock: one frame.
    static constexpr std::chrono::milliseconds windowWait { 16 };

    // The lock file of `file`: ".<name>.lock" in the same folder.
    static std::string lockFileOf(const std::string& file);

    // Takes the lock of `file`, waiting at most `wait` for another holder,
    // and makes its lock file when missing (the folder must exist). Absent,
    // with errno set, when it cannot be had: EWOULDBLOCK while another holder
    // keeps it past the wait, ELOOP for a link in the lock file's place,
    // EISDIR for a folder there, EINVAL for anything else that is no regular
    // file, else what opening said. What stands there is never removed.
    // A lock file that a holder removed while this call waited on it is let
    // go and the lock taken on the file at its place now, so that a removal
    // never lets two holders in.
    static std::optional<FileLock> of(const std::string& file, std::chrono::milliseconds wait = workerWait);

    // Removes the lock file while the lock is still held, for a lock whose
    // file would otherwise stay behind in a shared folder. Only the file
    // this lock holds is removed; false, with errno set, when it could not
    // be (ESTALE when something else stands there now).
    bool removeLockFile();

private:
    FileLock(int descriptor, std::string lockFile);
    // Closing the last descriptor of the open file releases the lock.
    posix::Descriptor descriptor_;
    std::string lockFile_;
};

} // namespace vexo
