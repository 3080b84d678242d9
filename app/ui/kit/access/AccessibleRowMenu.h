#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

namespace vexo::ui {

// A painted list's open row menu (a popup the list holds, popUpRowMenu) as a
// screen reader finds it: one of the list's elements, whose parent is the
// list. Qt's own interface names the application as a popup's parent, and
// the application does not list popups, so the menu would be reachable
// from no side. Its children are its actions (AccessibleRowMenuItem).
class AccessibleRowMenu final : public QAccessibleWidget {
public:
    explicit AccessibleRowMenu(QMenu* menu);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QMenu* menu() const;
};

// One action of a row menu: read by its words, pressed as a click would.
class AccessibleRowMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleRowMenuItem(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

} // namespace vexo::ui
