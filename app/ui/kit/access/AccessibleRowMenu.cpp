/*
 * Lets a screen reader walk through a menu and press its entries. The menu's interface numbers its
 * children by their place in QMenu::actions() and wraps each action in an item when it is first
 * asked for; hit tests and focus are turned into such a number and go through child() too. An item
 * keeps guarded pointers to its menu and action, and answers as invalid or empty once either is
 * gone. Pressing an item closes the menu before the action is triggered.
 */
#include "app/ui/kit/access/AccessibleRowMenu.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

namespace vexo::ui {

AccessibleRowMenu::AccessibleRowMenu(QMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

QMenu* AccessibleRowMenu::menu() const
{
    return qobject_cast<QMenu*>(object());
}

QAccessibleInterface* AccessibleRowMenu::parent() const
{
    // A menu without a parent widget has no list to name, so Qt's own answer stands.
    const QMenu* shown = menu();
    if (shown == nullptr || shown->parentWidget() == nullptr)
        return QAccessibleWidget::parent();
    return QAccessible::queryAccessibleInterface(shown->parentWidget());
}

int AccessibleRowMenu::childCount() const
{
    const QMenu* shown = menu();
    // Separators and hidden actions count too, which keeps child numbers equal to places in
    // actions().
    return shown != nullptr ? static_cast<int>(shown->actions().size()) : 0;
}

QAccessibleInterface* AccessibleRowMenu::child(int index) const
{
    QMenu* shown = menu();
    if (shown == nullptr || index < 0 || index >= shown->actions().size())
        return nullptr;
    QAction* action = shown->actions().at(index);
    // An item registered earlier is found again through its action, so asking repeatedly gives the
    // same interface and not a new one each time.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(action))
        return made;
    auto* item = new AccessibleRowMenuItem(shown, action);
    QAccessible::registerAccessibleInterface(item);
    return item;
}

int AccessibleRowMenu::indexOfChild(const QAccessibleInterface* child) const
{
    const QMenu* shown = menu();
    if (shown == nullptr || child == nullptr)
        return -1;
    // An item's object() is its action. A child of another kind casts to null, which is not in the
    // list, and gives -1.
    return static_cast<int>(shown->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* AccessibleRowMenu::childAt(int x, int y) const
{
    const QMenu* shown = menu();
    if (shown == nullptr)
        return nullptr;
    QAction* action = shown->actionAt(shown->mapFromGlobal(QPoint(x, y)));
    return action != nullptr ? child(static_cast<int>(shown->actions().indexOf(action))) : nullptr;
}

QAccessibleInterface* AccessibleRowMenu::focusChild() const
{
    const QMenu* shown = menu();
    // The highlighted action stands for the focus; with none highlighted there is no focused
    // child.
    if (shown == nullptr || shown->activeAction() == nullptr)
        return nullptr;
    return child(static_cast<int>(shown->actions().indexOf(shown->activeAction())));
}

AccessibleRowMenuItem::AccessibleRowMenuItem(QMenu* menu, QAction* action)
    : menu_(menu)
    , action_(action)
{
}

bool AccessibleRowMenuItem::isValid() const
{
    return menu_ && action_;
}

QObject* AccessibleRowMenuItem::object() const
{
    return action_;
}

QWindow* AccessibleRowMenuItem::window() const
{
    return menu_ ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleRowMenuItem::parent() const
{
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
}

QString AccessibleRowMenuItem::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name:
        // text() returns a copy, so removing the mnemonic mark leaves the action as it is: "&Copy
        // path" reads as "Copy path".
        return action_->text().remove(QLatin1Char('&'));
    case QAccessible::Description:
        return action_->statusTip();
    case QAccessible::Help:
        // QAction falls back to its own text when no tooltip was set; help that equals the name is
        // left out so it is not read twice.
        return action_->toolTip() == action_->text().remove(QLatin1Char('&')) ? QString() : action_->toolTip();
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

QRect AccessibleRowMenuItem::rect() const
{
    if (!isValid())
        return {};
    // The geometry is relative to the menu, so the corner is mapped to the screen while the size
    // carries over.
    const QRect shown = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role AccessibleRowMenuItem::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleRowMenuItem::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // An item of a closed menu is reported invisible even if its action is a visible one.
    state.invisible = !action_->isVisible() || !menu_->isVisible();
    state.disabled = !action_->isEnabled();
    state.focusable = !action_->isSeparator();
    state.focused = menu_->activeAction() == action_;
    // In a menu the highlighted entry is both the focused and the selected one.
    state.selected = state.focused;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

void* AccessibleRowMenuItem::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleRowMenuItem::actionNames() const
{
    // doAction() tests the same conditions again, since the action may have been disabled after
    // its name was handed out.
    if (!isValid() || action_->isSeparator() || !action_->isEnabled())
        return {};
    return { pressAction() };
}

void AccessibleRowMenuItem::doAction(const QString& name)
{
    if (name != pressAction() || !isValid() || action_->isSeparator() || !action_->isEnabled())
        return;
    // As a click does: the menu closes, then the action runs.
    const QPointer<QAction> action = action_;
    // Closing can destroy the menu along with its actions and this item, so after this call only
    // the local guarded pointer is read, not a member.
    menu_->close();
    if (action)
        action->trigger();
}

QStringList AccessibleRowMenuItem::keyBindingsForAction(const QString& name) const
{
    if (name != pressAction() || !isValid() || action_->shortcut().isEmpty())
        return {};
    return { action_->shortcut().toString(QKeySequence::NativeText) };
}

} // namespace vexo::ui
