/*
 * Offers one row menu in two ways: popped up at a position, or turned into a list of actions for a
 * screen reader. Both rely on the caller's makeMenu to build a fresh menu for a row, and both
 * accept null for a row without one.
 */
#include "app/ui/kit/widgets/RowMenu.h"

#include <QAbstractItemView>
#include <QMenu>

#include <memory>

namespace vexo::ui {

void popUpRowMenu(QAbstractItemView& list, const QPoint& position, const std::function<QMenu*(int row)>& makeMenu)
{
    const QModelIndex index = list.indexAt(position);
    if (!index.isValid())
        return;
    QMenu* menu = makeMenu(index.row());
    if (menu == nullptr)
        return;
    // popup() returns at once while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Held by the list, the open menu is one of the list's elements for a
    // screen reader (after its rows), so it is found where it opened.
    if (menu->parentWidget() != &list)
        menu->setParent(&list, menu->windowFlags());
    menu->popup(list.viewport()->mapToGlobal(position));
}

RowActions menuRowActions(std::function<QMenu*(int row)> makeMenu, const QString& pressObjectName)
{
    return [makeMenu = std::move(makeMenu), pressObjectName](int row) {
        std::vector<RowAction> actions;
        // This menu is only read and is deleted on return, so the actions must not keep pointers
        // to its items.
        const std::unique_ptr<QMenu> menu(makeMenu(row));
        if (menu == nullptr)
            return actions;
        const QList<QAction*> items = menu->actions();
        for (qsizetype index = 0; index < items.size(); ++index) {
            const QAction* item = items[index];
            if (item->isSeparator() || !item->isEnabled() || !item->isVisible())
                continue;
            const QString objectName = item->objectName();
            const bool isPress = !pressObjectName.isEmpty() && objectName == pressObjectName;
            RowAction action;
            action.title = item->text().remove(QLatin1Char('&'));
            action.name = action.title;
            action.isPress = isPress;
            // Keeps the item's position in the full menu, skipped entries included: with Open, a
            // separator and Copy, Copy is the second action but has index 2. makeMenu therefore
            // has to give a row the same order each time; if the new menu is too short, nothing
            // happens.
            action.perform = [makeMenu, row, index] {
                const std::unique_ptr<QMenu> again(makeMenu(row));
                if (again != nullptr && index < again->actions().size())
                    again->actions()[index]->trigger();
            };
            if (isPress)
                actions.insert(actions.begin(), std::move(action));
            else
                actions.push_back(std::move(action));
        }
        return actions;
    };
}

} // namespace vexo::ui
