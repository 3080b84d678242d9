#include "app/ui/kit/style/FocusRing.h"

#include "app/ui/kit/style/Theme.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace vexo::ui {
namespace {

constexpr qreal ringOpacity = 0.8;

} // namespace

QColor focusRingColor(const QPalette& palette)
{
    return withOpacity(themeColor(ThemeColor::accent, palette), ringOpacity);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QPalette& palette)
{
    const qreal inset = focusRingWidth / 2;
    paintFocusRing(painter,
        continuousRoundedRect(rect.adjusted(inset, inset, -inset, -inset), std::max<qreal>(0, radius - inset)),
        palette);
}

void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRingColor(palette), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

QRect rowContentRect(const QRect& row)
{
    return row.adjusted(rowFocusRoom, 0, -rowFocusRoom, 0);
}

bool showsRowFocus(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_HasFocus);
}

bool showsFocusRing(const QStyleOption& option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

} // namespace vexo::ui
