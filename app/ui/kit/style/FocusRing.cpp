/*
 * Chooses the focus ring's colour, strokes it, and decides from a style option whether it should
 * show. The rectangle overload builds a rounded path and passes it to the path overload, which
 * works out the colour from the palette on each call.
 */
#include "app/ui/kit/style/FocusRing.h"

#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/Theme.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace vexo::ui {
QColor focusRingColor(const QPalette& palette)
{
    QList<QColor> surfaces { palette.color(QPalette::Active, QPalette::Window),
        palette.color(QPalette::Active, QPalette::Base) };
    // The stops' colours do not depend on the area, so a unit rectangle is enough to obtain them.
    for (const QGradientStop& stop : backdropGradient(QRectF(0, 0, 1, 1), isDark(palette)).stops())
        surfaces.append(stop.second);
    QColor accent = themeColor(ThemeColor::accent, palette);
    accent.setAlpha(255);
    return withContrast(accent, themeColor(ThemeColor::primary, palette), surfaces, focusRingContrast);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QPalette& palette)
{
    // The pen is centred on its path, so a 2 px ring moves in by 1 to keep its outer edge on the
    // rectangle; a radius of 8 becomes 7.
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
