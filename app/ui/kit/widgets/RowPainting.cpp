/*
 * Drawing and measuring helpers for list rows that are painted rather than built from widgets.
 * They keep no state; paintTextLine leaves its font and pen set on the painter.
 */
#include "app/ui/kit/widgets/RowPainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace vexo::ui {

void paintRowDivider(QPainter& painter, int left, int right, int y, const QPalette& palette)
{
    // Ends given in the wrong order yield a width of 0 instead of a negative one.
    painter.fillRect(
        QRect(left, y, std::max(0, right - left), 1), withOpacity(themeColor(ThemeColor::separator, palette), 0.35));
}

int rowLineHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

int paintTextLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
    Qt::TextElideMode elideMode, Qt::Alignment alignment)
{
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, elideMode, std::max(rect.width(), 0));
    painter.setFont(font);
    painter.setPen(color);
    // Not clipped to the line: underscores, descenders and accents reach a
    // pixel past it at small sizes.
    painter.drawText(rect, static_cast<int>(alignment) | Qt::TextSingleLine | Qt::TextDontClip, shown);
    // Measures the elided text, not the rectangle, so a caller can place something right after it.
    return metrics.horizontalAdvance(shown);
}

int sizeColumnWidth(const QString& text, const QFont& font)
{
    // A text 60 wide gets 74; one 90 wide gets 90.
    return std::max(sizeColumnMinimumWidth, QFontMetrics(font).horizontalAdvance(text));
}

} // namespace vexo::ui
