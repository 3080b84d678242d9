#include "support/LockHolder.h"

#include "core/platform/FileLock.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vexo::test {

LockHolder::LockHolder(const std::string& file, unsigned seconds)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        ::alarm(seconds);
        const auto held = FileLock::of(file);
        const char byte = held ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(1);
        char ignored = 0;
        // Returns when the test closes its end (or dies); what it reads does
        // not matter.
        const ssize_t got = ::read(release[0], &ignored, 1);
        ::_exit(got < 0 ? 1 : 0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 'n';
    isHolding_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
}

bool LockHolder::isStillHolding()
{
    int status = 0;
    return isHolding_ && ::waitpid(child_, &status, WNOHANG) == 0;
}

LockHolder::~LockHolder()
{
    if (release_ >= 0)
        ::close(release_);
    if (child_ > 0) {
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
}

} // namespace vexo::test
