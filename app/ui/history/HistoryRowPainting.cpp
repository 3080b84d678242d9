#include "app/ui/history/HistoryRowPainting.h"

#include "app/ui/kit/style/FocusRing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace vexo::ui::history {
namespace {

constexpr qreal dividerOpacity = 0.35;
constexpr qreal focusRadius = 4;

} // namespace

QColor rowColor(const QStyleOptionViewItem& option, ThemeColor color)
{
    return option.widget != nullptr ? foregroundColor(*option.widget, color) : themeColor(color, option.palette);
}

QColor rowTextColor(const QStyleOptionViewItem& option, ThemeColor color)
{
    return option.widget != nullptr ? foregroundTextColor(*option.widget, color) : textColor(color, option.palette);
}

void paintTextRun(QPainter& painter, const QStyleOptionViewItem& option, const std::vector<RowText>& texts, int left,
    int right, int baseline, int spacing)
{
    int x = left;
    for (const RowText& text : texts) {
        if (text.text.isEmpty())
            continue;
        const QFontMetrics metrics(text.font);
        const int available = right - x;
        const int width = metrics.horizontalAdvance(text.text);
        const bool fits = width <= available;
        const QString shown = fits ? text.text : metrics.elidedText(text.text, Qt::ElideRight, available);
        if (shown.isEmpty())
            return;
        painter.setFont(text.font);
        painter.setPen(rowTextColor(option, text.color));
        painter.drawText(QPoint(x, baseline), shown);
        if (!fits)
            return;
        x += width + spacing;
    }
}

void paintDivider(QPainter& painter, const QStyleOptionViewItem& option)
{
    const int y = option.rect.bottom() - (dividerSpace - 1) / 2;
    painter.fillRect(QRect(option.rect.left(), y, option.rect.width(), 1),
        withOpacity(themeColor(ThemeColor::separator, option.palette), dividerOpacity));
}

void paintFocus(QPainter& painter, const QStyleOptionViewItem& option)
{
    if (!showsRowFocus(option))
        return;
    paintFocusRing(painter, QRectF(option.rect).adjusted(0, 0, 0, -dividerSpace + 1), focusRadius, option.palette);
}

int sizeColumnWidthFor(const QString& size, const QFont& font)
{
    return std::max(sizeColumnWidth, QFontMetrics(font).horizontalAdvance(size));
}

} // namespace vexo::ui::history
