#pragma once

#include "app/platform/Clock.h"

#include <QDateTime>

#include <chrono>
#include <mutex>
#include <utility>

namespace vexo {

// The test double: a time that moves only when the test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start)
        : now_(std::move(start))
    {
    }

    QDateTime now() const override
    {
        std::lock_guard guard(lock_);
        return now_;
    }

    void set(QDateTime moment)
    {
        std::lock_guard guard(lock_);
        now_ = std::move(moment);
    }

    void advance(std::chrono::milliseconds step)
    {
        std::lock_guard guard(lock_);
        now_ = now_.addMSecs(step.count());
    }

private:
    mutable std::mutex lock_;
    QDateTime now_;
};

} // namespace vexo
