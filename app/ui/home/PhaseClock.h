#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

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

} // namespace vexo::ui
