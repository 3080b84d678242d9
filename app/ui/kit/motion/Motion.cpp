#include "app/ui/kit/motion/Motion.h"

#include "app/ui/kit/motion/AnimationClock.h"

#include <QEasingCurve>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo::ui {
namespace {

// A spring is settled once it stays within this much of its end.
constexpr double settledWithin = 0.001;
constexpr int tickMilliseconds = AnimationTimeline::frameMilliseconds;

// The desktop's ease-in-out: a cubic Bézier from (0.42, 0) to (0.58, 1).
const QEasingCurve& easeInOutCurve()
{
    static const QEasingCurve curve = [] {
        QEasingCurve result(QEasingCurve::BezierSpline);
        result.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return result;
    }();
    return curve;
}

double angularFrequency(const Spring& spring) { return 2 * std::numbers::pi / std::max(spring.response, 1e-3); }

// How far from its end a unit spring can still be at t: the envelope of its
// swing.
double springEnvelope(const Spring& spring, double t)
{
    const double omega = angularFrequency(spring);
    const double zeta = std::clamp(spring.dampingFraction, 0.01, 1.0);
    if (zeta >= 1)
        return std::exp(-omega * t) * (1 + omega * t);
    return std::exp(-zeta * omega * t) / std::sqrt(1 - zeta * zeta);
}

double springProgress(const Spring& spring, double t)
{
    const double omega = angularFrequency(spring);
    const double zeta = std::clamp(spring.dampingFraction, 0.01, 1.0);
    if (zeta >= 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) * (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
}

} // namespace

double curveDuration(const MotionCurve& curve)
{
    if (const auto* ease = std::get_if<EaseInOut>(&curve))
        return std::max(0.0, ease->duration);
    const Spring& spring = std::get<Spring>(curve);
    double t = 0;
    while (springEnvelope(spring, t) > settledWithin && t < 10)
        t += 1.0 / 240;
    return t;
}

namespace {

// The progress when the curve's duration is already known.
double progressWithin(const MotionCurve& curve, double seconds, double duration)
{
    if (seconds <= 0)
        return 0;
    if (seconds >= duration)
        return 1;
    if (std::holds_alternative<EaseInOut>(curve))
        return easeInOutCurve().valueForProgress(seconds / duration);
    return springProgress(std::get<Spring>(curve), seconds);
}

} // namespace

double curveProgress(const MotionCurve& curve, double seconds)
{
    return progressWithin(curve, seconds, curveDuration(curve));
}

void Tween::moveTo(double target, double now, const MotionCurve& curve, bool reducesMotion)
{
    if (reducesMotion) {
        jumpTo(target);
        return;
    }
    from_ = value(now);
    to_ = target;
    start_ = now;
    curve_ = curve;
    duration_ = curveDuration(curve);
}

void Tween::jumpTo(double target)
{
    from_ = target;
    to_ = target;
    duration_ = 0;
}

double Tween::progress(double now) const
{
    if (duration_ <= 0 || now >= endTime())
        return 1;
    return progressWithin(curve_, now - start_, duration_);
}

double Tween::value(double now) const { return from_ + (to_ - from_) * progress(now); }

bool Tween::isMoving(double now) const { return duration_ > 0 && now < endTime(); }

MotionTicker::MotionTicker(QWidget* target, const AnimationClock& clock, bool reducesMotion)
    : QObject(target)
    , target_(target)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
{
    timer_.setInterval(tickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &MotionTicker::tick);
}

void MotionTicker::runUntil(double endTime)
{
    endTime_ = std::max(endTime_, endTime);
    if (reducesMotion_ || !target_ || !target_->isVisible() || clock_.now() >= endTime_)
        return;
    if (!timer_.isActive())
        timer_.start();
}

void MotionTicker::tick()
{
    // A hidden widget shows the end state when it comes back: every value is
    // read at the clock's time.
    const bool isDone = !target_ || !target_->isVisible() || clock_.now() >= endTime_;
    if (isDone)
        timer_.stop();
    if (target_)
        target_->update();
    emit ticked();
}

void TextCrossFade::start(QWidget* label, const QString& previous, const AnimationClock& clock, bool reducesMotion,
    const MotionCurve& curve)
{
    // A label nobody sees changes at once.
    if (reducesMotion || !label->isVisible())
        return;
    if (ticker_ == nullptr || clock_ != &clock) {
        delete ticker_;
        ticker_ = new MotionTicker(label, clock, reducesMotion);
        clock_ = &clock;
    }
    previous_ = previous;
    tween_.jumpTo(0);
    tween_.moveTo(1, clock.now(), curve, false);
    ticker_->runUntil(tween_.endTime());
}

bool TextCrossFade::isFading() const { return clock_ != nullptr && tween_.isMoving(clock_->now()); }

double TextCrossFade::progress() const
{
    return clock_ == nullptr ? 1 : std::clamp(tween_.value(clock_->now()), 0.0, 1.0);
}

} // namespace vexo::ui
