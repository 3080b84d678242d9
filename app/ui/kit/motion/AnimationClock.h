#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;
class QWindow;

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

// Redraws a widget at most 30 times a second while it can be seen and the
// timeline is running. Nothing ticks while the widget is hidden, its window
// is minimised or the window system says none of the window can be seen
// (Qt's expose and window-state events), while paused or, with reduced
// motion, at all. A widget whose picture changes slowly can say when its
// next frame is worth drawing, and the timeline waits that long.
class AnimationTimeline : public QObject {
    Q_OBJECT

public:
    AnimationTimeline(QWidget* target, bool reducesMotion);

    void setPaused(bool paused);
    bool isTicking() const { return timer_.isActive(); }
    // Asked after each frame for the milliseconds until the next one (at
    // least frameMilliseconds); without it, frames come every frameMilliseconds.
    void setNextFrameDelay(std::function<int()> delayMilliseconds);

    static constexpr int frameMilliseconds = 34;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    int nextDelay() const;
    void watchWindow();
    void updateTimer();

    QPointer<QWidget> target_;
    // The target's top-level widget and its window, watched while the
    // target is shown.
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    QTimer timer_;
    std::function<int()> nextFrameDelay_;
    bool reducesMotion_;
    bool isPaused_ = false;
    // Set by the window's own events only: a window just shown counts as
    // seen until the window system says otherwise.
    bool isWindowUnseen_ = false;
};

} // namespace vexo::ui
