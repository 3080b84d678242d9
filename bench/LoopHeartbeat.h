#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace vexo::bench {

// A 10 ms timer on the event loop's thread that records the longest gap
// between two of its ticks: how long the loop was kept from its other work.
class LoopHeartbeat {
public:
    static constexpr int periodMilliseconds = 10;

    LoopHeartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(periodMilliseconds);
        QObject::connect(
            &timer_, &QTimer::timeout, &timer_, [this] { longestGap_ = std::max(longestGap_, sinceTick_.restart()); });
    }

    // Call once the loop runs, so the heartbeat measures the loop itself.
    void start()
    {
        sinceTick_.start();
        timer_.start();
    }

    // The longest gap beyond the period.
    qint64 longestStallMilliseconds() const { return std::max<qint64>(0, longestGap_ - periodMilliseconds); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 longestGap_ = 0;
};

} // namespace vexo::bench
