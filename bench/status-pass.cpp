// One status collection pass on this machine with many processes running.
// Prints the pass's CPU time and its wall time apart from the 0.4 s pause.
//
//   status-pass [sleeping-processes=500] [passes=7]

#include "core/status/EngineSystemStatus.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Reads the processor time of the whole process, all its threads together, so work a pass hands to
// helper threads counts too. The sleeping children are processes of their own and add nothing.
double processCPUSeconds()
{
    timespec now = {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. An even count gives
// the upper of the two middle values: of 4, index 2, the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int sleepers = argc > 1 ? std::atoi(argv[1]) : 500;
    // At least one pass, even for "0" or text that is no number, because median needs a value.
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    std::vector<pid_t> children;
    for (int index = 0; index < sleepers; ++index) {
        const pid_t child = ::fork();
        if (child == 0) {
            // A child must never leave this loop, or it would go on to fork children and run the
            // passes itself. pause returns after a handled signal, hence the loop.
            for (;;) {
                ::pause();
            }
        }
        if (child < 0) {
            std::perror("fork");
            break;
        }
        children.push_back(child);
    }

    std::vector<double> cpuMilliseconds;
    std::vector<double> wallMilliseconds;
    std::size_t processCount = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::chrono::steady_clock::duration paused {};
        vexo::EngineSystemStatus::CollectionOptions options;
        // Sleeps for real and adds up the time actually slept, which can exceed what was asked, so
        // that the wall time can leave out exactly that.
        options.wait = [&](std::chrono::milliseconds pause) {
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(pause);
            paused += std::chrono::steady_clock::now() - start;
        };
        const double cpuStart = processCPUSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const auto status = vexo::EngineSystemStatus::collectNow("/nonexistent-bench-home", options);
        const auto wall = std::chrono::steady_clock::now() - wallStart - paused;
        cpuMilliseconds.push_back((processCPUSeconds() - cpuStart) * 1000);
        wallMilliseconds.push_back(std::chrono::duration<double, std::milli>(wall).count());
        processCount = status.topProcesses ? status.topProcesses->size() : 0;
    }

    // All are killed before the first wait, since a child never exits by itself and waitpid would
    // block.
    for (const pid_t child : children) {
        ::kill(child, SIGKILL);
    }
    for (const pid_t child : children) {
        ::waitpid(child, nullptr, 0);
    }

    std::printf("processes listed: %zu (%d sleepers spawned)\n", processCount, static_cast<int>(children.size()));
    std::printf("passes: %d\n", passes);
    std::printf("CPU time per pass (median): %.2f ms\n", median(cpuMilliseconds));
    std::printf("wall time per pass without the pause (median): %.2f ms\n", median(wallMilliseconds));
    return 0;
}
