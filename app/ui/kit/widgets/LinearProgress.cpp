/*
 * Draws a determinate bar from a clamped fraction and a tint. The setters store their value and
 * ask for a repaint, and the fraction goes to the accessibility side in the same step.
 */
#include "app/ui/kit/widgets/LinearProgress.h"

#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/ComponentRules.h"

#include <QPainter>

namespace vexo::ui {

LinearProgress::LinearProgress(double fraction, ThemeColor tint, QWidget* parent)
    : QWidget(parent)
    , fraction_(clampedFraction(fraction))
    , tint_(tint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleProgress(this, fraction_);
}

void LinearProgress::setFraction(double fraction)
{
    fraction_ = clampedFraction(fraction);
    // A screen reader hears the share that is drawn, never another.
    setAccessibleProgress(this, fraction_);
    update();
}

void LinearProgress::setTint(ThemeColor tint)
{
    tint_ = tint;
    update();
}

void LinearProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, (height() - barHeight) / 2.0, width(), barHeight);
    painter.setBrush(themeColor(ThemeColor::separator, palette()));
    painter.drawPath(capsule(track));
    if (fraction_ > 0) {
        painter.setBrush(themeColor(tint_, palette()));
        // The fill is never narrower than the bar is high, so a tiny share still shows: at width
        // 120, 0.01 would give 1.2 and is drawn 5 wide, while 0.5 gives 60. A fraction of 0 draws
        // only the track.
        painter.drawPath(capsule(QRectF(track.topLeft(), QSizeF(std::max<qreal>(barHeight, track.width() * fraction_), barHeight))));
    }
}

} // namespace vexo::ui
