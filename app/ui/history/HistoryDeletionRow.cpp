#include "app/ui/history/HistoryDeletionRow.h"

#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryRowPainting.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vexo::ui::history {
namespace {

QFont pathFont()
{
    return styleFont(TextStyle::caption, QFont::Normal, FontDesign::monospaced);
}
QFont detailFont()
{
    return styleFont(TextStyle::caption2);
}
QFont sizeFont()
{
    return styleFont(TextStyle::callout);
}

} // namespace

void HistoryDeletionRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const HistoryDeletionsModel*>(index.model());
    if (model == nullptr)
        return;
    const DeletionRowTexts& row = model->row(index.row());
    painter->save();
    paintFocus(*painter, option);

    const QFont path = pathFont();
    const QFont detail = detailFont();
    const QFont size = sizeFont();
    const QFontMetrics pathMetrics(path);
    const QFontMetrics sizeMetrics(size);
    const int top = option.rect.top() + verticalInset;

    const int symbolSide = symbolSize(TextStyle::caption);
    paintSymbol(*painter, QRectF(option.rect.left(), top + symbolDrop, symbolSide, symbolSide), QStringLiteral("doc"),
        rowColor(option, ThemeColor::tertiary));

    const int sizeWidth = sizeColumnWidthFor(row.size, size);
    painter->setFont(size);
    painter->setPen(rowTextColor(option, ThemeColor::secondary));
    painter->drawText(
        QPoint(option.rect.right() + 1 - sizeMetrics.horizontalAdvance(row.size), top + sizeMetrics.ascent()),
        row.size);

    const int textLeft = option.rect.left() + symbolSide + spacing;
    const int textRight = option.rect.right() + 1 - sizeWidth - minimumGap;
    painter->setFont(path);
    painter->setPen(rowTextColor(option, ThemeColor::primary));
    painter->drawText(QPoint(textLeft, top + pathMetrics.ascent()),
        pathMetrics.elidedText(row.path, Qt::ElideMiddle, std::max(0, textRight - textLeft)));

    std::vector<RowText> details;
    if (row.time)
        details.push_back({ *row.time, detail, ThemeColor::tertiary });
    if (row.command)
        details.push_back({ *row.command, detail, ThemeColor::tertiary });
    const int detailTop = top + pathMetrics.height() + lineSpacing;
    paintTextRun(
        *painter, option, details, textLeft, textRight, detailTop + QFontMetrics(detail).ascent(), detailSpacing);

    if (index.data(dividerRole).toBool())
        paintDivider(*painter, option);
    painter->restore();
}

QSize HistoryDeletionRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const int text = QFontMetrics(pathFont()).height() + lineSpacing + QFontMetrics(detailFont()).height();
    const int content = std::max(text, QFontMetrics(sizeFont()).height());
    return { 0, verticalInset + content + verticalInset + dividerSpace };
}

} // namespace vexo::ui::history
