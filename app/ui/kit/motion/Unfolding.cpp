#include "app/ui/kit/motion/Unfolding.h"

#include "app/ui/kit/motion/AnimationClock.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace vexo::ui {

Unfolding::Unfolding(QWidget* body)
    : QObject(body)
    , body_(body)
{
}

void Unfolding::setMotion(const AnimationClock& clock, bool reducesMotion)
{
    delete ticker_;
    ticker_ = new MotionTicker(body_, clock, reducesMotion);
    connect(ticker_, &MotionTicker::ticked, this, &Unfolding::apply);
}

void Unfolding::setUnfolded(bool unfolded)
{
    isUnfolded_ = unfolded;
    const double target = unfolded ? 1 : 0;
    const bool moves = ticker_ != nullptr && !ticker_->reducesMotion() && body_->window()->isVisible();
    if (moves) {
        open_.moveTo(target, ticker_->clock().now(), curve, false);
        // Shown from its first tick, at no height, so it can unfold.
        if (unfolded && body_->isHidden()) {
            body_->setMaximumHeight(0);
            body_->show();
        }
        ticker_->runUntil(open_.endTime());
    } else {
        open_.jumpTo(target);
    }
    apply();
}

double Unfolding::openness() const
{
    if (ticker_ == nullptr)
        return open_.target();
    return std::clamp(open_.value(ticker_->clock().now()), 0.0, 1.0);
}

void Unfolding::apply()
{
    const double openness = this->openness();
    if (openness <= 0 && !isUnfolded_) {
        releaseRows();
        body_->hide();
        body_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    body_->show();
    if (openness >= 1) {
        releaseRows();
        body_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int full
        = body_->hasHeightForWidth() ? body_->heightForWidth(body_->width()) : body_->sizeHint().height();
    holdRowsAtFullHeight(full);
    body_->setMaximumHeight(qRound(openness * full));
}

// Part-way open, the part's rows keep their full heights and its lower edge
// cuts them off; left to its layout they would be squeezed into the height
// there is and drawn over one another.
void Unfolding::holdRowsAtFullHeight(int full)
{
    QLayout* layout = body_->layout();
    if (layout == nullptr)
        return;
    layout->setEnabled(false);
    layout->setGeometry(QRect(0, 0, body_->width(), full).marginsRemoved(body_->contentsMargins()));
}

void Unfolding::releaseRows()
{
    QLayout* layout = body_->layout();
    if (layout == nullptr || layout->isEnabled())
        return;
    layout->setEnabled(true);
    layout->invalidate();
    layout->activate();
}

} // namespace vexo::ui
