#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace vexo::ui {

// The monotonic time the home phases are measured on (a scan's minimum time
// on screen), with a way to act after a delay. Tests move it by hand.
class PhaseClock {
public:
    virtual ~PhaseClock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double seconds() const = 0;
    // Runs `action` after `delay` seconds on the context's thread, unless the
    // context has gone by then.
    virtual void after(double delay, QObject* context, std::function<void()> action) = 0;
};

// The steady clock and the event loop's timers.
class SteadyPhaseClock final : public PhaseClock {
public:
    SteadyPhaseClock() { timer_.start(); }
    double seconds() const override { return static_cast<double>(timer_.nsecsElapsed()) / 1e9; }
    void after(double delay, QObject* context, std::function<void()> action) override;

private:
    QElapsedTimer timer_;
};

// The test double: time moves only with advance(), which runs the actions
// that fall due, in order.
class ManualPhaseClock final : public PhaseClock {
public:
    double seconds() const override { return now_; }
    void after(double delay, QObject* context, std::function<void()> action) override;
    void advance(double seconds);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    double now_ = 0;
    std::vector<Pending> pending_;
};

} // namespace vexo::ui
