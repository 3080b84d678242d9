#include "app/ui/apps/InstalledAppDelegate.h"

#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/Theme.h"

#include <QPainter>

namespace vexo::ui::apps {

void InstalledAppDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const InstalledAppListModel*>(index.model());
    if (model == nullptr)
        return;
    const QRect row = option.rect.adjusted(listInset, 0, -listInset, 0);
    const bool isChosen = model->isChosen(index.row());
    if (isChosen) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(themeColor(ThemeColor::accent, option.palette), highlightOpacity));
        painter->drawPath(continuousRoundedRect(QRectF(row), highlightRadius));
        painter->restore();
    }
    // The row a keyboard would choose shows a ring, so moving with the arrow
    // keys is visible although rows are never "selected" in the list's sense.
    if (showsRowFocus(option))
        paintFocusRing(*painter, QRectF(row), highlightRadius, option.palette);
    const InstalledAppRow content(model->app(index.row()), isChosen);
    content.paint(
        *painter, row.adjusted(rowPadding, rowVerticalPadding, -rowPadding, -rowVerticalPadding), option.palette,
        icons_);
}

QSize InstalledAppDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return { 2 * (listInset + rowPadding) + InstalledAppRow::iconSize,
        InstalledAppRow::contentHeight() + 2 * rowVerticalPadding };
}

} // namespace vexo::ui::apps
