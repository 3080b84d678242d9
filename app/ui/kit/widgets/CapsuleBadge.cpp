#include "app/ui/kit/widgets/CapsuleBadge.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"

#include <QPainter>

namespace vexo::ui {

CapsuleBadge::CapsuleBadge(const QString& text, ThemeColor tint, const Style& style, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , tint_(tint)
    , style_(style)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setFont(style_.font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleNameIfChanged(this, text_);
}

CapsuleBadge::CapsuleBadge(const QString& text, ThemeColor tint, QWidget* parent)
    : CapsuleBadge(text, tint, Style { .font = styleFont(TextStyle::caption2, QFont::Medium) }, parent)
{
}

void CapsuleBadge::setText(const QString& text)
{
    text_ = text;
    setAccessibleNameIfChanged(this, text_);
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
    return sizeFor(text_, style_);
}

QColor CapsuleBadge::textColorFor(ThemeColor tint, qreal fillOpacity, const QPalette& palette)
{
    const QColor fill = withOpacity(themeColor(tint, palette), fillOpacity);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor card = palette.color(QPalette::Active, QPalette::Base);
    const QColor towards = isDark(palette) ? QColor(Qt::white) : QColor(Qt::black);
    return withContrast(textColor(tint, palette), towards,
        { composited(fill, window), composited(fill, card), composited(fill, chosenRowSurface(palette)) },
        essentialTextContrast);
}

QSize CapsuleBadge::sizeFor(const QString& text, const Style& style)
{
    const QFontMetrics metrics(style.font);
    return { metrics.horizontalAdvance(text) + 2 * style.horizontalPadding,
        metrics.height() + 2 * style.verticalPadding };
}

void CapsuleBadge::paint(QPainter& painter, const QRectF& rect, const QString& text, const QColor& tint,
    const Style& style, const QColor& textColor)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tint, style.fillOpacity));
    painter.drawPath(capsule(rect));
    painter.setPen(textColor.isValid() ? textColor : tint);
    painter.setFont(style.font);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, text);
    painter.restore();
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), text_, themeColor(tint_, palette()), style_,
        textColorFor(tint_, style_.fillOpacity, palette()));
}

} // namespace vexo::ui
