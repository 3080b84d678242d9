/*
 * Draws a burst of dots as a pure function of elapsed clock time. Showing the widget records a new
 * start and resumes the timeline; each paint derives progress from the clock, and the first paint
 * at full progress pauses the timeline again. No per-dot state is kept, so a late or skipped frame
 * does not disturb the motion.
 */
#include "app/ui/home/CelebrationBurst.h"

#include "app/ui/kit/motion/AnimationClock.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo::ui {

// The clock is held by reference and has to outlive the widget.
CelebrationBurst::CelebrationBurst(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , start_(clock.now())
    , colors_(defaultColors())
    , timeline_(new AnimationTimeline(this, reducesMotion))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<ThemeColor> CelebrationBurst::defaultColors()
{
    return { ThemeColor::pink, ThemeColor::yellow, ThemeColor::mint, ThemeColor::cyan, ThemeColor::purple,
        ThemeColor::orange };
}

void CelebrationBurst::setColors(const QList<ThemeColor>& colors)
{
    // Keeps colors_ non-empty, which the colour lookup in paintEvent relies on.
    if (colors.isEmpty())
        return;
    colors_ = colors;
    update();
}

double CelebrationBurst::progressAt(double t) const { return std::min(1.0, (t - start_) / duration); }

bool CelebrationBurst::isTicking() const { return timeline_->isTicking(); }

CelebrationBurst::Dot CelebrationBurst::dot(int index, double progress, qsizetype colorCount)
{
    // Dot 7 at progress 0.5 with six colours: the angle is a quarter turn and the distance 110 +
    // 35 + 12 = 157, giving an offset of about (0, 78.5), downwards. Its diameter is 12, its
    // opacity 0.5 and its colour index 1.
    const double angle = 2 * std::numbers::pi * index / dotCount;
    const double distance = 110 + 70 * progress + 12 * (index % 3);
    return {
        QPointF(progress * distance * std::cos(angle), progress * distance * std::sin(angle)),
        6.0 + 2.0 * (index % 4),
        std::clamp(1 - progress, 0.0, 1.0),
        colorCount > 0 ? index % colorCount : 0,
    };
}

void CelebrationBurst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    start_ = clock_.now();
    timeline_->setPaused(false);
}

void CelebrationBurst::paintEvent(QPaintEvent*)
{
    const double progress = progressAt(clock_.now());
    // The picture no longer changes once the dots have faded.
    if (progress >= 1) {
        timeline_->setPaused(true);
        return;
    }
    // Checked after the end test, so the timeline is paused at the end with reduced motion too.
    if (reducesMotion_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    for (int i = 0; i < dotCount; ++i) {
        const Dot d = dot(i, progress, colors_.size());
        painter.setBrush(withOpacity(themeColor(colors_[d.colorIndex], palette()), d.opacity));
        painter.drawEllipse(centre + d.offset, d.diameter / 2, d.diameter / 2);
    }
}

} // namespace vexo::ui
