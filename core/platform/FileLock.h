#pragma once

#include "core/platform/Descriptor.h"

#include <optional>
#include <string>

namespace vexo {

// An exclusive lock between every writer of one of the program's own files,
// other processes included: flock on a lock file beside it, held while the
// value lives. Each read-modify-write of the history, the protected paths or
// the settings runs under it, so that no writer loses another's entry.
class FileLock {
public:
    // The lock file of `file`: ".<name>.lock" in the same folder.
    static std::string lockFileOf(const std::string& file);

    // Waits for and takes the lock of `file`, making its lock file when
    // missing (the folder must exist). Absent, with errno set, when the lock
    // file cannot be opened or locked.
    static std::optional<FileLock> of(const std::string& file);

private:
    explicit FileLock(int descriptor);
    // Closing the last descriptor of the open file releases the lock.
    posix::Descriptor descriptor_;
};

} // namespace vexo
