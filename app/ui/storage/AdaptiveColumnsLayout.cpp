#include "app/ui/storage/AdaptiveColumnsLayout.h"

#include <QWidget>

#include <algorithm>

namespace vexo::ui {

AdaptiveColumnsLayout::AdaptiveColumnsLayout(int minimumColumnWidth, int spacing, QWidget* parent)
    : QLayout(parent)
    , minimumColumnWidth_(minimumColumnWidth)
    , spacing_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveColumnsLayout::~AdaptiveColumnsLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AdaptiveColumnsLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

QLayoutItem* AdaptiveColumnsLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AdaptiveColumnsLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int AdaptiveColumnsLayout::columnCount(int width) const
{
    return std::max(1, (width + spacing_) / (minimumColumnWidth_ + spacing_));
}

int AdaptiveColumnsLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize AdaptiveColumnsLayout::sizeHint() const
{
    const int columns = std::max<int>(1, static_cast<int>(items_.size()));
    const int width = columns * minimumColumnWidth_ + (columns - 1) * spacing_;
    return { width, heightForWidth(width) };
}

QSize AdaptiveColumnsLayout::minimumSize() const { return { minimumColumnWidth_, heightForWidth(minimumColumnWidth_) }; }

void AdaptiveColumnsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveColumnsLayout::arrange(const QRect& rect, bool apply) const
{
    const int columns = columnCount(rect.width());
    const int cellWidth = std::max(1, (rect.width() - (columns - 1) * spacing_) / columns);
    int y = rect.top();
    for (int first = 0; first < items_.size(); first += columns) {
        const int last = std::min<int>(static_cast<int>(items_.size()), first + columns);
        int rowHeight = 0;
        for (int index = first; index < last; ++index) {
            const QLayoutItem* item = items_.at(index);
            rowHeight = std::max(
                rowHeight, item->hasHeightForWidth() ? item->heightForWidth(cellWidth) : item->sizeHint().height());
        }
        if (apply) {
            for (int index = first; index < last; ++index) {
                const int x = rect.left() + (index - first) * (cellWidth + spacing_);
                items_.at(index)->setGeometry(QRect(x, y, cellWidth, rowHeight));
            }
        }
        y += rowHeight + spacing_;
    }
    return items_.isEmpty() ? 0 : y - spacing_ - rect.top();
}

} // namespace vexo::ui
