#include "app/ui/kit/ProportionBar.h"

#include "app/ui/kit/ComponentRules.h"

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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, (height() - barHeight) / 2.0, width(), barHeight);
    painter.setBrush(withOpacity(themeColor(ThemeColor::separator, palette()), 0.4));
    painter.drawPath(capsule(track));
    painter.setBrush(themeColor(tint_, palette()));
    painter.drawPath(capsule(QRectF(track.topLeft(), QSizeF(fillWidth(), barHeight))));
}

} // namespace vexo::ui
