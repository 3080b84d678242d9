#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace vexo::ui {

// The time animations are drawn at, in seconds since 2001-01-01 00:00 UTC.
// Tests freeze it so every frame they render is the same.
class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    virtual double now() const = 0;

    // 2001-01-01 00:00 UTC in seconds since 1970-01-01 00:00 UTC.
    static constexpr double referenceDateInUnixSeconds = 978'307'200;
};

class SystemAnimationClock final : public AnimationClock {
public:
    double now() const override;
};

class FrozenAnimationClock final : public AnimationClock {
public:
    explicit FrozenAnimationClock(double seconds)
        : seconds_(seconds)
    {
    }
    double now() const override { return seconds_; }
    void set(double seconds) { seconds_ = seconds; }

private:
    double seconds_;
};

// Redraws a widget at most 30 times a second while it is visible and the
// timeline is running; nothing ticks while it is hidden, paused or, with
// reduced motion, at all.
class AnimationTimeline : public QObject {
    Q_OBJECT

public:
    AnimationTimeline(QWidget* target, bool reducesMotion);

    void setPaused(bool paused);
    bool isTicking() const { return timer_.isActive(); }

    static constexpr int frameMilliseconds = 34;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTimer();

    QPointer<QWidget> target_;
    QTimer timer_;
    bool reducesMotion_;
    bool isPaused_ = false;
};

} // namespace vexo::ui
