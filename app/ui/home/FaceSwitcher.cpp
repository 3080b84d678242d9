/*
 * Swaps one child widget for another by running four animations in parallel: position and opacity
 * for both the arriving and the leaving face. present starts a switch and finish settles it,
 * whether the animation ran out, was cut short or was skipped. Both faces are held in guarded
 * pointers, so one deleted elsewhere reads as null in finish.
 */
#include "app/ui/home/FaceSwitcher.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace vexo::ui {
namespace {

QPropertyAnimation* animate(QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(FaceSwitcher::durationMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// The widget owns the effect; finish deletes it by setting a null one.
QGraphicsOpacityEffect* fade(QWidget* widget)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

FaceSwitcher::FaceSwitcher(bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , reducesMotion_(reducesMotion)
    , animation_(new QParallelAnimationGroup(this))
{
    connect(animation_, &QAbstractAnimation::finished, this, &FaceSwitcher::finish);
}

bool FaceSwitcher::isSwitching() const { return animation_->state() == QAbstractAnimation::Running; }

void FaceSwitcher::present(QWidget* face, Edge from, bool deleteOld)
{
    // A switch still under way ends first, so at most two faces are ever here.
    if (isSwitching()) {
        // Stopping by hand does not emit finished, hence the direct call to finish.
        animation_->stop();
        finish();
    }
    leaving_ = current_;
    deletesLeaving_ = deleteOld;
    current_ = face;
    face->setParent(this);
    face->setGeometry(rect());
    face->show();
    face->raise();
    if (reducesMotion_ || !isVisible() || !leaving_) {
        finish();
        return;
    }
    animation_->clear();
    // At a width of 800 and the trailing edge, the new face runs from x 800 to 0 and the old one
    // from 0 to -800.
    const int shift = from == Edge::trailing ? width() : -width();
    animation_->addAnimation(animate(face, "pos", QPoint(shift, 0), QPoint(0, 0)));
    animation_->addAnimation(animate(fade(face), "opacity", 0.0, 1.0));
    animation_->addAnimation(animate(leaving_, "pos", QPoint(0, 0), QPoint(-shift, 0)));
    animation_->addAnimation(animate(fade(leaving_), "opacity", 1.0, 0.0));
    animation_->start();
}

void FaceSwitcher::finish()
{
    if (current_) {
        current_->setGraphicsEffect(nullptr);
        current_->setGeometry(rect());
    }
    if (leaving_) {
        leaving_->setGraphicsEffect(nullptr);
        leaving_->hide();
        if (deletesLeaving_)
            leaving_->deleteLater();
    }
    leaving_ = nullptr;
}

void FaceSwitcher::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // During a switch the position belongs to the animation; finish applies the size reached by
    // then.
    if (!isSwitching() && current_)
        current_->setGeometry(rect());
}

} // namespace vexo::ui
