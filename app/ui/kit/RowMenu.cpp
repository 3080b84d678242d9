#include "app/ui/kit/RowMenu.h"

#include <QAbstractItemView>
#include <QMenu>

namespace vexo::ui {

void popUpRowMenu(QAbstractItemView& list, const QPoint& position, const std::function<QMenu*(int row)>& makeMenu)
{
    const QModelIndex index = list.indexAt(position);
    if (!index.isValid())
        return;
    QMenu* menu = makeMenu(index.row());
    if (menu == nullptr)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list.viewport()->mapToGlobal(position));
}

} // namespace vexo::ui
