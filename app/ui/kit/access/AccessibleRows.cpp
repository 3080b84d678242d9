/*
 * Connects painted lists to Qt's accessibility layer and runs what their rows can do. The factory
 * installed here picks an interface for an object: lists that are an AccessibleRowSource come
 * first, then menus whose parent is such a list, then the kit's other widgets. Row actions come
 * from the callback given to the source, and keyboard and screen reader requests both end in the
 * perform function of an action it returned.
 */
#include "app/ui/kit/access/AccessibleRows.h"

#include "app/ui/kit/access/AccessibleRowList.h"
#include "app/ui/kit/access/AccessibleRowMenu.h"
#include "app/ui/kit/access/AccessibleWidgets.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace vexo::ui {
namespace {

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    auto* view = qobject_cast<QAbstractItemView*>(object);
    // A cross cast: the view's class inherits from both QAbstractItemView and AccessibleRowSource,
    // which are unrelated to each other.
    if (view != nullptr && dynamic_cast<AccessibleRowSource*>(view) != nullptr)
        return new AccessibleRowList(view);
    // A row menu, held by its list while it is open (popUpRowMenu).
    if (auto* menu = qobject_cast<QMenu*>(object); menu != nullptr) {
        auto* list = qobject_cast<QAbstractItemView*>(menu->parentWidget());
        if (list != nullptr && dynamic_cast<AccessibleRowSource*>(list) != nullptr)
            return new AccessibleRowMenu(menu);
    }
    // Null from here means the object is none of ours, and Qt goes on to its own interfaces.
    return makeKitWidgetInterface(className, object);
}

} // namespace

AccessibleRowSource::AccessibleRowSource()
{
    // A list can be made before the program's start-up code ran (tests).
    installAccessibleInterfaces();
}

// Asks the callback anew at each call, so the actions fit the row as it is now. Calling an empty
// std::function would throw, hence the test.
std::vector<RowAction> AccessibleRowSource::rowActions(int row) const
{
    if (!actions_)
        return {};
    return actions_(row);
}

bool AccessibleRowSource::doRowAction(int row, const QString& name) const
{
    for (const RowAction& action : rowActions(row)) {
        // An action without a perform function is passed over, and the search goes on to the next
        // of that name.
        if (action.name == name && action.perform) {
            // The action may replace the rows: keep it while it runs.
            const std::function<void()> perform = action.perform;
            perform();
            return true;
        }
    }
    return false;
}

bool AccessibleRowSource::pressRow(int row) const
{
    for (const RowAction& action : rowActions(row)) {
        // The first action that meets either condition wins, so the order of the callback's list
        // decides when several do.
        if ((action.isPress || action.name == QAccessibleActionInterface::pressAction()) && action.perform) {
            const std::function<void()> perform = action.perform;
            perform();
            return true;
        }
    }
    return false;
}

bool handleRowKey(QAbstractItemView& view, const QKeyEvent& event)
{
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return false;
    const int key = event.key();
    // Return with a modifier held, such as Ctrl, is not taken here and ends in false.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event.modifiers() == Qt::NoModifier) {
        const auto* rows = dynamic_cast<const AccessibleRowSource*>(&view);
        return rows != nullptr && rows->pressRow(current.row());
    }
    if (key == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier) {
        const QPoint position = view.visualRect(current).center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, position, view.viewport()->mapToGlobal(position));
        // sendEvent() delivers before it returns, so the event can live on the stack. The key
        // counts as used even if the view opens no menu.
        QCoreApplication::sendEvent(&view, &menu);
        return true;
    }
    return false;
}

// Called from the constructor of each list source and from the kit's setters as well as at start,
// so whichever runs first installs the factory.
void installAccessibleInterfaces()
{
    static bool isInstalled = false;
    if (isInstalled)
        return;
    isInstalled = true;
    QAccessible::installFactory(makeInterface);
}

} // namespace vexo::ui
