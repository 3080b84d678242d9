#include "app/ui/kit/LinearProgress.h"

#include "app/ui/kit/ComponentRules.h"

#include <QPainter>

namespace vexo::ui {

LinearProgress::LinearProgress(double fraction, ThemeColor tint, QWidget* parent)
    : QWidget(parent)
    , fraction_(clampedFraction(fraction))
    , tint_(tint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::number(qRound(fraction_ * 100)) + QLatin1Char('%'));
}

void LinearProgress::setFraction(double fraction)
{
    fraction_ = clampedFraction(fraction);
    setAccessibleName(QString::number(qRound(fraction_ * 100)) + QLatin1Char('%'));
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
        painter.drawPath(capsule(QRectF(track.topLeft(), QSizeF(std::max<qreal>(barHeight, track.width() * fraction_), barHeight))));
    }
}

} // namespace vexo::ui
