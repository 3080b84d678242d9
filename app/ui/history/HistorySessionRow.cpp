/*
 * Paints a session row straight from the model's prepared texts. The size is measured and placed
 * first at the right edge, and the command, time and item count then share the width that is left.
 * The fonts come from the same helpers in painting and in the size hint, which keeps the row
 * height in step with the text.
 */
#include "app/ui/history/HistorySessionRow.h"

#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryRowPainting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vexo::ui::history {
namespace {

QFont commandFont()
{
    return styleFont(TextStyle::callout, QFont::Medium);
}
QFont detailFont()
{
    return styleFont(TextStyle::caption);
}
QFont sizeFont()
{
    return styleFont(TextStyle::callout);
}

} // namespace

void HistorySessionRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An index from another model, such as a proxy, fails this cast and paints nothing; it returns
    // before save(), so the painter state stays balanced.
    const auto* model = qobject_cast<const HistorySessionsModel*>(index.model());
    if (model == nullptr)
        return;
    const SessionRowTexts& row = model->row(index.row());
    painter->save();
    paintFocus(*painter, option);

    const QFont command = commandFont();
    const QFont detail = detailFont();
    const QFont size = sizeFont();
    // The largest ascent of the three fonts sets the baseline, so no font rises into the top
    // inset.
    const int ascent
        = std::max({ QFontMetrics(command).ascent(), QFontMetrics(detail).ascent(), QFontMetrics(size).ascent() });
    const int baseline = option.rect.top() + verticalInset + ascent;

    const int sizeWidth = sizeColumnWidthFor(row.size, size);
    // QRect::right() is left + width - 1, hence the + 1. In a row from 0 to 300 with a 60 wide
    // size column, sizeLeft is 240 and the text run must end by 232.
    const int sizeLeft = option.rect.right() + 1 - sizeWidth;
    painter->setFont(size);
    painter->setPen(rowTextColor(option, ThemeColor::primary));
    painter->drawText(
        QPoint(option.rect.right() + 1 - QFontMetrics(size).horizontalAdvance(row.size), baseline), row.size);

    std::vector<RowText> texts { { row.command, command, ThemeColor::primary },
        { row.time, detail, ThemeColor::secondary } };
    if (row.items)
        texts.push_back({ *row.items, detail, ThemeColor::secondary });
    paintTextRun(*painter, option, texts, option.rect.left(), sizeLeft - minimumGap, baseline, spacing);

    if (index.data(dividerRole).toBool())
        paintDivider(*painter, option);
    painter->restore();
}

QSize HistorySessionRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const int line = std::max(QFontMetrics(commandFont()).height(), QFontMetrics(sizeFont()).height());
    return { 0, verticalInset + line + verticalInset + dividerSpace };
}

} // namespace vexo::ui::history
