#include "app/ui/kit/AnimationClock.h"

#include <QDateTime>
#include <QEvent>
#include <QWidget>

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
    timer_.setInterval(frameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (target_)
            target_->update();
    });
    target->installEventFilter(this);
    updateTimer();
}

void AnimationTimeline::setPaused(bool paused)
{
    isPaused_ = paused;
    updateTimer();
}

bool AnimationTimeline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateTimer();
    return QObject::eventFilter(watched, event);
}

void AnimationTimeline::updateTimer()
{
    const bool shouldTick = target_ && target_->isVisible() && !isPaused_ && !reducesMotion_;
    if (shouldTick && !timer_.isActive())
        timer_.start();
    else if (!shouldTick)
        timer_.stop();
}

} // namespace vexo::ui
