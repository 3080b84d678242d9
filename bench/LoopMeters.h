#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include <time.h>

// How a benchmark tells a slow program from a busy machine. Three figures:
// - the stall: how much later than its 10 ms period a timer on the event
//   loop's thread fired at worst (what a user sees);
// - the yardstick: how much later than its 10 ms period a bare thread that
//   does nothing but sleep woke up at worst (what the machine's load alone
//   does to any thread);
// - the longest turn: the most processor time the event loop's thread spent
//   on one event, on its own CPU clock, which waiting for a processor does
//   not advance (what the program itself asks of the thread).

namespace benchmeter {

inline std::int64_t threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

inline double milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

} // namespace benchmeter

// A timer on the event loop's thread that should tick every 10 ms; records
// the longest gap between two of its ticks.
class StallMeter {
public:
    static constexpr int periodMilliseconds = 10;

    explicit StallMeter(QObject* context)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(periodMilliseconds);
        QObject::connect(
            &timer_, &QTimer::timeout, context, [this] { longestGap_ = std::max(longestGap_, sinceTick_.restart()); });
    }

    void start()
    {
        sinceTick_.start();
        timer_.start();
    }
    void stop() { timer_.stop(); }

    // The longest gap less the period.
    qint64 longestStallMilliseconds() const { return std::max<qint64>(0, longestGap_ - periodMilliseconds); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 longestGap_ = 0;
};

// A thread of its own that sleeps to the next 10 ms mark, over and over, and
// records how late it woke at worst: the machine's own lateness, beside
// which a stall of the event loop is read.
class Yardstick {
public:
    static constexpr std::chrono::milliseconds period { 10 };

    Yardstick() = default;
    Yardstick(const Yardstick&) = delete;
    Yardstick& operator=(const Yardstick&) = delete;
    ~Yardstick() { stop(); }

    void start()
    {
        if (thread_.joinable())
            return;
        isRunning_ = true;
        thread_ = std::thread([this] { beat(); });
    }

    void stop()
    {
        isRunning_ = false;
        if (thread_.joinable())
            thread_.join();
    }

    double longestLatenessMilliseconds() const { return benchmeter::milliseconds(longest_.load()); }

private:
    void beat()
    {
        timespec next {};
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (isRunning_) {
            next.tv_nsec += std::chrono::nanoseconds(period).count();
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                next.tv_sec += 1;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const std::int64_t late = (static_cast<std::int64_t>(now.tv_sec) - next.tv_sec) * 1'000'000'000
                + (now.tv_nsec - next.tv_nsec);
            if (late > longest_.load())
                longest_ = late;
            // After a long sleep, the next mark is from now, not a burst of overdue ones.
            if (late > std::chrono::nanoseconds(period).count())
                next = now;
        }
    }

    std::thread thread_;
    std::atomic<bool> isRunning_ { false };
    std::atomic<std::int64_t> longest_ { 0 };
};

// The application object of a benchmark (QCoreApplication or QApplication)
// that times every event it delivers on the thread's CPU clock. Nested
// deliveries count toward the outermost, which is one turn of the loop.
template <typename Base>
class TurnTimedApplication : public Base {
public:
    using Base::Base;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0 || !isMeasuring_) {
            const bool handled = Base::notify(receiver, event);
            --depth_;
            return handled;
        }
        const QEvent::Type type = event->type();
        const std::int64_t start = benchmeter::threadCpuNanoseconds();
        const bool handled = Base::notify(receiver, event);
        const std::int64_t spent = benchmeter::threadCpuNanoseconds() - start;
        --depth_;
        ++turns_;
        if (spent > overBudgetNanoseconds)
            ++turnsOverBudget_;
        if (spent > longest_) {
            longest_ = spent;
            longestType_ = type;
        }
        return handled;
    }

    void startMeasuring() { isMeasuring_ = true; }
    void stopMeasuring() { isMeasuring_ = false; }

    double longestTurnMilliseconds() const { return benchmeter::milliseconds(longest_); }
    // What the longest turn delivered (a QEvent::Type number).
    int longestTurnEvent() const { return static_cast<int>(longestType_); }
    long long turns() const { return turns_; }
    long long turnsOverBudget() const { return turnsOverBudget_; }

    // A turn above this much thread time counts as over the budget.
    static constexpr std::int64_t overBudgetNanoseconds = 8'000'000;

private:
    int depth_ = 0;
    bool isMeasuring_ = false;
    std::int64_t longest_ = 0;
    QEvent::Type longestType_ = QEvent::None;
    long long turns_ = 0;
    long long turnsOverBudget_ = 0;
};

// Starts and stops the three meters together.
template <typename Application>
class LoopMeters {
public:
    explicit LoopMeters(Application& application)
        : application_(application)
        , stalls_(&application)
    {
    }

    void start()
    {
        yardstick_.start();
        application_.startMeasuring();
        stalls_.start();
    }

    void stop()
    {
        stalls_.stop();
        application_.stopMeasuring();
        yardstick_.stop();
    }

    // The three figures as key=value pairs, for the end of a benchmark's
    // line; what the longest turn delivered goes to standard error.
    void print() const
    {
        std::printf("longest_stall_ms=%lld yardstick_ms=%.1f longest_turn_cpu_ms=%.1f turns_over_8ms=%lld",
            static_cast<long long>(stalls_.longestStallMilliseconds()), yardstick_.longestLatenessMilliseconds(),
            application_.longestTurnMilliseconds(), application_.turnsOverBudget());
        std::fprintf(stderr, "longest turn: event type %d, of %lld turns\n", application_.longestTurnEvent(),
            application_.turns());
    }
    const StallMeter& stalls() const { return stalls_; }
    const Yardstick& yardstick() const { return yardstick_; }

private:
    Application& application_;
    StallMeter stalls_;
    Yardstick yardstick_;
};
