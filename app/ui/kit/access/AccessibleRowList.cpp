/*
 * Shows a screen reader the rows of an item view, which are not widgets, as the children of one
 * list element. An AccessibleRow is made the first time its row is asked for, is registered with
 * Qt, and is remembered in rows_ by row number and id. Model signals keep that table right:
 * structural changes file the rows anew, a reset drops them, and changed data is announced for the
 * rows already made. Child numbers cover the model's rows first and the view's visible menus after
 * them, so child(), childCount() and indexOfChild() have to agree on that order.
 */
#include "app/ui/kit/access/AccessibleRowList.h"

#include "app/ui/kit/access/AccessibleRow.h"
#include "app/ui/kit/access/AccessibleRows.h"

#include <QAbstractItemView>
#include <QMenu>

namespace vexo::ui {

AccessibleRowList::AccessibleRowList(QAbstractItemView* view)
    : QAccessibleWidget(view, QAccessible::List)
    , watcher_(std::make_unique<QObject>())
{
    QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    // Qt has already updated the persistent indexes when these signals arrive, so refile() can ask
    // each row where it is now.
    const auto refiled = [this] { refile(); };
    // With watcher_ as the context object the connections end when it is destroyed, so no lambda
    // outlives the interface it captured.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, watcher_.get(), refiled);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, watcher_.get(), refiled);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, watcher_.get(), refiled);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, watcher_.get(), refiled);
    // A reset invalidates persistent indexes, so no row could be filed under a new place.
    QObject::connect(model, &QAbstractItemModel::modelReset, watcher_.get(), [this] { forgetAll(); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, watcher_.get(),
        [this](const QModelIndex& first, const QModelIndex& last) { announceChanges(first.row(), last.row()); });
}

AccessibleRowList::~AccessibleRowList()
{
    forgetAll();
}

QAbstractItemView* AccessibleRowList::view() const
{
    return qobject_cast<QAbstractItemView*>(object());
}

int AccessibleRowList::rowCount() const
{
    const QAbstractItemView* list = view();
    if (list == nullptr || list->model() == nullptr)
        return 0;
    return list->model()->rowCount(list->rootIndex());
}

QList<QWidget*> AccessibleRowList::openMenus() const
{
    QList<QWidget*> menus;
    if (const QAbstractItemView* list = view()) {
        // Direct children only: a menu that belongs to a widget deeper inside the view is not one
        // of the list's elements.
        for (QMenu* menu : list->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (menu->isVisible())
                menus.append(menu);
        }
    }
    return menus;
}

int AccessibleRowList::childCount() const
{
    return rowCount() + static_cast<int>(openMenus().size());
}

QAccessibleInterface* AccessibleRowList::child(int index) const
{
    QAbstractItemView* list = view();
    const int rows = rowCount();
    if (list == nullptr || index < 0)
        return nullptr;
    // Numbers past the rows count through the open menus: with 5 rows and one menu, 5 is the menu
    // and 6 gives null.
    if (index >= rows) {
        const QList<QWidget*> menus = openMenus();
        return index - rows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - rows)) : nullptr;
    }
    if (const auto found = rows_.constFind(index); found != rows_.constEnd()) {
        // The cast holds because only ids of AccessibleRow objects go into rows_.
        auto* row = static_cast<AccessibleRow*>(QAccessible::accessibleInterface(*found));
        if (row != nullptr && row->row() == index)
            return row;
        // The model changed without telling (or the view holds another model).
        QAccessible::deleteAccessibleInterface(*found);
        rows_.erase(found);
    }
    auto* row = new AccessibleRow(list, list->model()->index(index, 0, list->rootIndex()));
    // Registering hands the row to Qt's cache, which is why rows are dropped with
    // deleteAccessibleInterface() and not with delete.
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int AccessibleRowList::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    // Menus are told apart by their widget; a row's object() is null, so rows fall through to the
    // search by id.
    if (auto* menu = qobject_cast<QWidget*>(child->object())) {
        const qsizetype place = openMenus().indexOf(menu);
        return place < 0 ? -1 : rowCount() + static_cast<int>(place);
    }
    // The id is compared before the cast, since only a match proves that the child is one of this
    // list's rows. The number then comes from the row itself and not from its key.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto row = rows_.constBegin(); row != rows_.constEnd(); ++row) {
        if (row.value() == id)
            return static_cast<const AccessibleRow*>(child)->row();
    }
    return -1;
}

QAccessibleInterface* AccessibleRowList::childAt(int x, int y) const
{
    const QAbstractItemView* list = view();
    if (list == nullptr)
        return nullptr;
    // The point comes in screen coordinates, while indexAt() expects those of the viewport.
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleRowList::focusChild() const
{
    const QAbstractItemView* list = view();
    if (list == nullptr || !list->hasFocus() || !list->currentIndex().isValid())
        return nullptr;
    return child(list->currentIndex().row());
}

// Builds a fresh table, because moving entries within the old one could overwrite a row not yet
// visited. If rows 0, 1 and 2 are known and row 0 is removed, the first reports -1 and is deleted,
// and the other two are filed under 0 and 1.
void AccessibleRowList::refile()
{
    QHash<int, QAccessible::Id> kept;
    for (const QAccessible::Id id : std::as_const(rows_)) {
        auto* row = static_cast<AccessibleRow*>(QAccessible::accessibleInterface(id));
        const int place = row != nullptr ? row->row() : -1;
        if (place >= 0 && !kept.contains(place))
            kept.insert(place, id);
        else if (row != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    }
    rows_ = std::move(kept);
}

// Both ends are included, and rows nobody asked for are passed over: with rows 1, 3 and 9 known, a
// change of 2 to 4 announces row 3 alone.
void AccessibleRowList::announceChanges(int first, int last)
{
    if (!QAccessible::isActive())
        return;
    // Taken first: whoever hears the events may ask for more rows.
    QList<QAccessible::Id> changed;
    for (auto found = rows_.constBegin(); found != rows_.constEnd(); ++found) {
        if (found.key() >= first && found.key() <= last)
            changed.append(found.value());
    }
    for (const QAccessible::Id id : changed) {
        // Looked up again by id, as a listener to an earlier event may have caused this row to be
        // deleted.
        QAccessibleInterface* row = QAccessible::accessibleInterface(id);
        if (row == nullptr || !row->isValid())
            continue;
        // Being chosen or ticked is a state; the text may follow it.
        QAccessible::State states;
        // These flags say which states may have changed, not what they are now; the reader asks
        // the row for that.
        states.selected = true;
        states.checked = true;
        QAccessibleStateChangeEvent stateChange(row, states);
        QAccessible::updateAccessibility(&stateChange);
        QAccessibleEvent nameChange(row, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChange);
    }
}

void AccessibleRowList::forgetAll()
{
    for (const QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
}

} // namespace vexo::ui
