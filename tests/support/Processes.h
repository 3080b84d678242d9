#pragma once

#include <chrono>
#include <functional>

namespace vexo::test {

// Runs `body(index)` for index 0 to count - 1, each in a child process of its
// own (fork), all at once, and waits for every one. True when each child's
// body returned true. A child ends with _exit, so nothing of the test itself
// runs twice. For what several copies of the program do to one file at the
// same time.
bool runInProcesses(int count, const std::function<bool(int index)>& body);

// How long writers that meet in such a test wait for each other's lock. On a
// loaded machine (sanitizers, a busy CI) a queue of writers can outlast the
// program's few seconds; these tests are about what is kept, and the bound
// itself is tested on its own.
inline constexpr std::chrono::milliseconds contendedLockWait = std::chrono::minutes(2);

} // namespace vexo::test
