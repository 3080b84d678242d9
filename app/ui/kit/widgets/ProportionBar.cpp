/*
 * Shows a fraction as a fill over a faint track. The fraction is stored as given and becomes a
 * width only through proportionFillWidth, which both fillWidth and the painting use, so the
 * reported and the drawn width agree. The widget paints through the same free function that list
 * delegates can call.
 */
#include "app/ui/kit/widgets/ProportionBar.h"

#include "app/ui/kit/widgets/ComponentRules.h"

#include <QPainter>

namespace vexo::ui {

ProportionBar::ProportionBar(double fraction, ThemeColor tint, QWidget* parent)
    : QWidget(parent)
    , fraction_(fraction)
    , tint_(tint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProportionBar::setFraction(double fraction)
{
    fraction_ = fraction;
    update();
}

void ProportionBar::setTint(ThemeColor tint)
{
    tint_ = tint;
    update();
}

double ProportionBar::fillWidth() const { return proportionFillWidth(fraction_, width()); }

void ProportionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centres the bar in a taller widget: at height 10 it starts at (10 - 6) / 2 = 2.
    paintProportionBar(painter, QRectF(0, (height() - barHeight) / 2.0, width(), barHeight), fraction_,
        themeColor(tint_, palette()), palette());
}

void paintProportionBar(
    QPainter& painter, const QRectF& track, double fraction, const QColor& fill, const QPalette& palette)
{
    // The painter belongs to the caller, so its pen, brush and render hint are put back for
    // whatever is drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(themeColor(ThemeColor::separator, palette), 0.4));
    painter.drawPath(capsule(track));
    painter.setBrush(fill);
    painter.drawPath(capsule(QRectF(track.topLeft(), QSizeF(proportionFillWidth(fraction, track.width()), track.height()))));
    painter.restore();
}

} // namespace vexo::ui
