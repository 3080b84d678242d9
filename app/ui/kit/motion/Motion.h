#pragma once

#include "app/ui/kit/motion/AnimationClock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <variant>

class QWidget;

namespace vexo::ui {

// The curves the screens move along, as the desktop's own animations name
// them: an ease-in-out over a duration, or a spring given by its response
// (seconds) and damping fraction (1 settles without overshooting).
struct EaseInOut {
    double duration = 0.35;
    bool operator==(const EaseInOut&) const = default;
};

struct Spring {
    double response = 0.5;
    double dampingFraction = 0.825;
    bool operator==(const Spring&) const = default;
};

using MotionCurve = std::variant<EaseInOut, Spring>;

// The platform's default animation: an ease-in-out of 0.35 s.
inline constexpr EaseInOut defaultEase {};
// A number counting to its new value (amounts, percentages). Critically
// damped: a count never passes its target, so an amount that keeps rising
// (a new target every few frames) never shows a step back.
inline constexpr Spring countingSpring { 0.5, 1.0 };

// How far along the curve a change is `seconds` after it began: 0 at the
// start, exactly 1 once it has settled; a spring with a damping fraction
// below 1 passes 1 on the way.
double curveProgress(const MotionCurve& curve, double seconds);
// When the curve has settled (the spring within 0.1 % of its end).
double curveDuration(const MotionCurve& curve);

// One value on its way from where it was to a target, read at the clock's
// time. Reduced motion makes every move a jump.
class Tween {
public:
    explicit Tween(double value = 0)
        : from_(value)
        , to_(value)
    {
    }

    // Moves from the value shown at `now` (so a new target mid-way carries
    // on from where the value is) to `target` along the curve.
    void moveTo(double target, double now, const MotionCurve& curve, bool reducesMotion);
    void jumpTo(double target);

    double value(double now) const;
    // How far along the move is at `now`, 0 to 1 (1 when standing still).
    double progress(double now) const;
    double target() const { return to_; }
    bool isMoving(double now) const;
    // When the move settles; the past when standing still.
    double endTime() const { return start_ + duration_; }

private:
    double from_;
    double to_;
    double start_ = 0;
    double duration_ = 0;
    MotionCurve curve_ = defaultEase;
};

// Redraws a widget while a change is under way, at most 30 times a second
// and only while the widget is shown, then stops by itself. Every tick
// repaints the target and reports `ticked`, so a widget whose texts follow
// a moving value can set them. With reduced motion it never runs.
class MotionTicker : public QObject {
    Q_OBJECT

public:
    MotionTicker(QWidget* target, const AnimationClock& clock, bool reducesMotion);

    // Keeps ticking until the clock reaches `endTime` (a later end extends
    // the run; an earlier one never cuts it short).
    void runUntil(double endTime);
    bool isTicking() const { return timer_.isActive(); }
    const AnimationClock& clock() const { return clock_; }
    bool reducesMotion() const { return reducesMotion_; }

signals:
    void ticked();

private:
    void tick();

    QPointer<QWidget> target_;
    const AnimationClock& clock_;
    bool reducesMotion_;
    double endTime_ = 0;
    QTimer timer_;
};

// A label's change of text as a cross-fade: the text it showed fades out as
// the new one fades in. The label draws both while fading() is true, each at
// its opacity; a ticker of its own redraws it until the fade ends.
class TextCrossFade {
public:
    // Starts a fade away from `previous` on `label`; nothing with reduced
    // motion or while the label is hidden. The label keeps the clock for as
    // long as it lives.
    void start(QWidget* label, const QString& previous, const AnimationClock& clock, bool reducesMotion,
        const MotionCurve& curve);

    bool isFading() const;
    // How far the new text has come in: 0 to 1 (1 when no fade runs).
    double progress() const;
    const QString& previous() const { return previous_; }

private:
    const AnimationClock* clock_ = nullptr;
    MotionTicker* ticker_ = nullptr;
    Tween tween_ { 1 };
    QString previous_;
};

} // namespace vexo::ui
