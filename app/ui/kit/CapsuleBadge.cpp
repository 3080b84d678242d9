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
    : CapsuleBadge(text, tint, defaultStyle(), parent)
{
}

CapsuleBadge::Style CapsuleBadge::defaultStyle() { return Style { .font = styleFont(TextStyle::caption2, QFont::Medium) }; }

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
    Style style = style_;
    style.font = font();
    return capsuleBadgeSize(text_, style);
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Style style = style_;
    style.font = font();
    paintCapsuleBadge(painter, QRectF(rect()), text_, themeColor(tint_, palette()), style);
}

QSize capsuleBadgeSize(const QString& text, const CapsuleBadge::Style& style)
{
    const QFontMetrics metrics(style.font);
    return { metrics.horizontalAdvance(text) + 2 * style.horizontalPadding,
        metrics.height() + 2 * style.verticalPadding };
}

void paintCapsuleBadge(QPainter& painter, const QRectF& rect, const QString& text, const QColor& tint,
    const CapsuleBadge::Style& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tint, style.fillOpacity));
    painter.drawPath(capsule(rect));
    painter.setPen(tint);
    painter.setFont(style.font);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace vexo::ui
