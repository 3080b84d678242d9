#include "app/ui/kit/CapsuleBadge.h"

#include <QPainter>

namespace vexo::ui {

CapsuleBadge::CapsuleBadge(const QString& text, ThemeColor tint, const Style& style, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , tint_(tint)
    , style_(style)
{
    setFont(style_.font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

CapsuleBadge::CapsuleBadge(const QString& text, ThemeColor tint, QWidget* parent)
    : CapsuleBadge(text, tint, Style { .font = styleFont(TextStyle::caption2, QFont::Medium) }, parent)
{
}

void CapsuleBadge::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void CapsuleBadge::setTint(ThemeColor tint)
{
    tint_ = tint;
    update();
}

void CapsuleBadge::setFillOpacity(qreal opacity)
{
    style_.fillOpacity = opacity;
    update();
}

QSize CapsuleBadge::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { metrics.horizontalAdvance(text_) + 2 * style_.horizontalPadding,
        metrics.height() + 2 * style_.verticalPadding };
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = themeColor(tint_, palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tint, style_.fillOpacity));
    painter.drawPath(capsule(QRectF(rect())));
    painter.setPen(tint);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace vexo::ui
