#pragma once

#include <mutex>

namespace vexo {

// A run's stop flag, shared by reference between its Stop controls and its
// workers. Engine entry points take a cancellation test (a function returning
// bool) rather than the flag itself.
class CancellationFlag {
public:
    void cancel();
    bool isCancelled() const;

private:
    mutable std::mutex lock_;
    bool value_ = false;
};

} // namespace vexo
