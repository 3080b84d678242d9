#include "app/ui/workspace/SidebarRowDelegate.h"

#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/workspace/SidebarRow.h"

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr qreal focusRadius = 8;

Screen screenAt(const QModelIndex& index)
{
    const int last = static_cast<int>(allScreens.size()) - 1;
    return allScreens.at(static_cast<std::size_t>(std::clamp(index.row(), 0, last)));
}

} // namespace

QSize SidebarRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = std::max(option.rect.width(), 1);
    return { width, SidebarRow(screenAt(index), false).height(width) + rowSpacing };
}

void SidebarRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect.adjusted(0, 0, 0, -rowSpacing);
    const SidebarRow content(screenAt(index), option.state.testFlag(QStyle::State_Selected));
    content.paint(*painter, row, option.palette);
    if (showsRowFocus(option))
        paintFocusRing(*painter, QRectF(row), focusRadius, option.palette);
}

} // namespace vexo::ui
