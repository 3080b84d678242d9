#include "app/ui/kit/access/AccessibleRow.h"

#include "app/ui/kit/access/AccessibleRows.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QWidget>
#include <QWindow>

namespace vexo::ui {

AccessibleRow::AccessibleRow(QAbstractItemView* view, const QModelIndex& index)
    : view_(view)
    , index_(index)
{
}

const AccessibleRowSource* AccessibleRow::source() const
{
    return dynamic_cast<const AccessibleRowSource*>(view_.data());
}

int AccessibleRow::row() const
{
    return isValid() ? index_.row() : -1;
}

bool AccessibleRow::isValid() const
{
    return view_ && index_.isValid() && index_.model() == view_->model();
}

QWindow* AccessibleRow::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleRow::parent() const
{
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString AccessibleRow::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name: {
        const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
    }
    case QAccessible::Description:
        return index_.data(Qt::AccessibleDescriptionRole).toString();
    case QAccessible::Help:
        return index_.data(Qt::ToolTipRole).toString();
    default:
        return {};
    }
}

QRect AccessibleRow::rect() const
{
    if (!isValid())
        return {};
    const QRect shown = view_->visualRect(index_);
    return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role AccessibleRow::role() const
{
    const AccessibleRowSource* rows = source();
    return rows != nullptr ? rows->rowRole() : QAccessible::ListItem;
}

QAccessible::State AccessibleRow::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool isSelectable = view_->selectionMode() != QAbstractItemView::NoSelection;
    const QVariant chosen = index_.data(chosenRowRole);
    state.selectable = isSelectable || chosen.isValid();
    state.selected = (isSelectable && view_->selectionModel() != nullptr && view_->selectionModel()->isSelected(index_))
        || chosen.toBool();
    state.focusable = view_->focusPolicy() != Qt::NoFocus;
    state.focused = view_->hasFocus() && view_->currentIndex() == QModelIndex(index_);
    state.disabled = !view_->isEnabled() || !(index_.flags() & Qt::ItemIsEnabled);
    if (index_.flags() & Qt::ItemIsUserCheckable) {
        state.checkable = true;
        state.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // A row scrolled out of its list, or out of the page around the list.
    const QRect shown = view_->visualRect(index_);
    const QRect inView = view_->viewport()->visibleRegion().boundingRect();
    state.invisible = !view_->isVisible();
    state.offscreen = state.invisible || !shown.intersects(inView);
    return state;
}

void* AccessibleRow::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleRow::actionNames() const
{
    QStringList names;
    if (const AccessibleRowSource* rows = source(); rows != nullptr && isValid()) {
        for (const RowAction& action : rows->rowActions(index_.row()))
            names.append(action.name);
    }
    return names;
}

QString AccessibleRow::localizedActionName(const QString& name) const
{
    if (const AccessibleRowSource* rows = source(); rows != nullptr && isValid()) {
        for (const RowAction& action : rows->rowActions(index_.row())) {
            if (action.name == name)
                return action.title;
        }
    }
    return QAccessibleActionInterface::localizedActionName(name);
}

QString AccessibleRow::localizedActionDescription(const QString& name) const
{
    return localizedActionName(name);
}

void AccessibleRow::doAction(const QString& name)
{
    if (const AccessibleRowSource* rows = source(); rows != nullptr && isValid())
        rows->doRowAction(index_.row(), name);
}

QStringList AccessibleRow::keyBindingsForAction(const QString&) const
{
    return {};
}

} // namespace vexo::ui
