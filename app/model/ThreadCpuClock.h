#pragma once

#include <chrono>

namespace vexo {

// The processor time the calling thread has used. Unlike a wall clock it
// does not advance while the thread waits for a processor, so a budget kept
// in it holds the same amount of work on a busy machine as on an idle one.
std::chrono::nanoseconds threadCpuTime();

// Processor time of the calling thread since it was made.
class ThreadCpuTimer {
public:
    ThreadCpuTimer()
        : start_(threadCpuTime())
    {
    }
    std::chrono::nanoseconds elapsed() const { return threadCpuTime() - start_; }

private:
    std::chrono::nanoseconds start_;
};

} // namespace vexo
