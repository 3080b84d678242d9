#include "app/ui/kit/motion/AnimationClock.h"

#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vexo::ui {

double SystemAnimationClock::now() const
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - referenceDateInUnixSeconds;
}

AnimationTimeline::AnimationTimeline(QWidget* target, bool reducesMotion)
    : QObject(target)
    , target_(target)
    , reducesMotion_(reducesMotion)
{
    timer_.setSingleShot(true);
    timer_.setInterval(frameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &AnimationTimeline::tick);
    target->installEventFilter(this);
    watchWindow();
    updateTimer();
}

void AnimationTimeline::setPaused(bool paused)
{
    isPaused_ = paused;
    updateTimer();
}

void AnimationTimeline::setNextFrameDelay(std::function<int()> delayMilliseconds)
{
    nextFrameDelay_ = std::move(delayMilliseconds);
}

void AnimationTimeline::tick()
{
    if (!target_)
        return;
    target_->update();
    timer_.start(nextDelay());
}

int AnimationTimeline::nextDelay() const
{
    return nextFrameDelay_ ? std::max(frameMilliseconds, nextFrameDelay_()) : frameMilliseconds;
}

bool AnimationTimeline::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == target_ && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ParentChange)) {
        watchWindow();
        updateTimer();
    } else if (watched == window_ && type == QEvent::WindowStateChange) {
        updateTimer();
    } else if (watched == handle_ && type == QEvent::Expose) {
        // Qt has already taken the new state when the event arrives.
        isWindowUnseen_ = !handle_->isExposed();
        updateTimer();
    }
    return QObject::eventFilter(watched, event);
}

void AnimationTimeline::watchWindow()
{
    QWidget* window = target_ ? target_->window() : nullptr;
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (window != window_) {
        // The target keeps its own filter when it was its own window.
        if (window_ && window_ != target_)
            window_->removeEventFilter(this);
        window_ = window;
        if (window_ && window_ != target_)
            window_->installEventFilter(this);
    }
    if (handle != handle_) {
        if (handle_)
            handle_->removeEventFilter(this);
        handle_ = handle;
        isWindowUnseen_ = false;
        if (handle_)
            handle_->installEventFilter(this);
    }
}

void AnimationTimeline::updateTimer()
{
    const bool isMinimised = window_ && (window_->windowState() & Qt::WindowMinimized);
    const bool shouldTick
        = target_ && target_->isVisible() && !isMinimised && !isWindowUnseen_ && !isPaused_ && !reducesMotion_;
    if (shouldTick && !timer_.isActive()) {
        // Back in sight after a pause: the picture may be stale.
        target_->update();
        timer_.start(nextDelay());
    } else if (!shouldTick) {
        timer_.stop();
    }
}

} // namespace vexo::ui
