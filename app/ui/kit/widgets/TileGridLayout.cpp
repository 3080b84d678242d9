/*
 * Places tiles in equal columns, row by row, and owns the layout items it is given. Measuring and
 * placing share one routine, arrange, so the height promised by heightForWidth is the height
 * setGeometry uses for the same width. Only the placing pass moves tiles and records the column
 * count.
 */
#include "app/ui/kit/widgets/TileGridLayout.h"

#include <QWidget>

#include <algorithm>

namespace vexo::ui {
namespace {

int itemHeight(const QLayoutItem& item, int width)
{
    const int height = item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    return std::max(height, item.minimumSize().height());
}

} // namespace

int tileColumns(int width)
{
    // Each column but the last brings a gap, so one gap is added to the width before dividing. A
    // width of 624 gives 636 / 212 = 3 columns, 623 gives 2.
    return std::max(1, (width + tileSpacing) / (tileMinimumWidth + tileSpacing));
}

int balancedTileColumns(int count, int width)
{
    const int fitting = tileColumns(width);
    // Without tiles there would be 0 rows to divide by below.
    if (count <= 0)
        return fitting;
    // Both divisions round up. Four tiles where three fit need 2 rows, and 2 rows need only 2
    // columns; five tiles also need 2 rows but keep 3 columns.
    const int rows = (count + fitting - 1) / fitting;
    return (count + rows - 1) / rows;
}

TileGridLayout::TileGridLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(tileSpacing);
}

TileGridLayout::~TileGridLayout()
{
    // A QLayout has to delete its own items; takeAt returns null once the list is empty, which
    // ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TileGridLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* TileGridLayout::itemAt(int index) const
{
    // QList::value gives null for an index out of range, which is how Qt's layout code finds the
    // end.
    return items_.value(index);
}

QLayoutItem* TileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int TileGridLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// One tile: the height of a narrower grid comes from heightForWidth, so the
// minimum never claims the height of a single column of every tile.
QSize TileGridLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

// Three columns: the width the screen has at the default window size.
QSize TileGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = 3 * tileMinimumWidth + 2 * tileSpacing + margins.left() + margins.right();
    return { width, heightForWidth(width) };
}

void TileGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int TileGridLayout::arrange(const QRect& rect, bool apply) const
{
    // A hidden tile takes no cell: the shown ones close up and share the row.
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        // A widget's layout item counts as empty while the widget is hidden.
        if (!item->isEmpty())
            shown.append(item);
    }
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = balancedTileColumns(static_cast<int>(shown.size()), area.width());
    // Layouts may measure at widths that are never used, so a measuring pass leaves the count
    // alone.
    if (apply)
        columns_ = columns;
    const int columnWidth = std::max(0, (area.width() - (columns - 1) * tileSpacing) / columns);

    int y = area.y();
    for (qsizetype rowStart = 0; rowStart < shown.size(); rowStart += columns) {
        const qsizetype rowEnd = std::min<qsizetype>(rowStart + columns, shown.size());
        int rowHeight = 0;
        for (qsizetype index = rowStart; index < rowEnd; ++index)
            rowHeight = std::max(rowHeight, itemHeight(*shown[index], columnWidth));
        if (apply) {
            for (qsizetype index = rowStart; index < rowEnd; ++index) {
                const int column = static_cast<int>(index - rowStart);
                shown[index]->setGeometry(
                    QRect(area.x() + column * (columnWidth + tileSpacing), y, columnWidth, rowHeight));
            }
        }
        // The gap goes between rows and not after the last: rows of 50 and 60 take 50 + 12 + 60 =
        // 122, to which the margins are added below.
        y += rowHeight + (rowEnd < shown.size() ? tileSpacing : 0);
    }
    const QMargins margins = contentsMargins();
    return y - area.y() + margins.top() + margins.bottom();
}

} // namespace vexo::ui
