#pragma once

#include <functional>

namespace vexo::test {

// Runs `body(index)` for index 0 to count - 1, each in a child process of its
// own (fork), all at once, and waits for every one. True when each child's
// body returned true. A child ends with _exit, so nothing of the test itself
// runs twice. For what several copies of the program do to one file at the
// same time.
bool runInProcesses(int count, const std::function<bool(int index)>& body);

} // namespace vexo::test
