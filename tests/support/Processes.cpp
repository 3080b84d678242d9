#include "support/Processes.h"

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vexo::test {

bool runInProcesses(int count, const std::function<bool(int index)>& body)
{
    bool isEveryOneDone = true;
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        if (child < 0) {
            isEveryOneDone = false;
            break;
        }
        if (child == 0)
            ::_exit(body(index) ? 0 : 1);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        isEveryOneDone = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0
            && isEveryOneDone;
    }
    return isEveryOneDone;
}

} // namespace vexo::test
