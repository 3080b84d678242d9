#pragma once

#include <string>
#include <sys/types.h>

namespace vexo::test {

// Another process holding the FileLock of `file` (a child of the test, as a
// second copy of the program would be) until the object goes. The child
// gives up by itself after `seconds`, so a test that waits on the lock
// without a bound fails instead of hanging.
class LockHolder {
public:
    explicit LockHolder(const std::string& file, unsigned seconds = 20);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True once the child holds the lock.
    bool isHolding() const { return isHolding_; }
    // True while the child still holds it, not yet given up.
    bool isStillHolding();

private:
    pid_t child_ = -1;
    int release_ = -1; // closed to let the child go
    bool isHolding_ = false;
};

} // namespace vexo::test
