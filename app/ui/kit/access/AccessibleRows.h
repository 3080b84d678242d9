#pragma once

#include <QAccessible>
#include <QString>

#include <functional>
#include <vector>

class QAbstractItemView;
class QKeyEvent;

namespace vexo::ui {

// What a screen reader can do on a painted row besides reading it: "Show in
// Finder", "Copy path", "Scan this folder", choosing the row.
struct RowAction {
    // The action's name on the accessibility bus, which a screen reader may
    // show as it is: one of Qt's standard names
    // (QAccessibleActionInterface::pressAction() and the like) where one fits,
    // else the words a menu shows for it ("Copy path"), never a code word.
    QString name;
    // What it is called, as a menu would show it (looked up).
    QString title;
    std::function<void()> perform;
    // What Return does on the row, when it is not named pressAction().
    bool isPress = false;
};

using RowActions = std::function<std::vector<RowAction>(int row)>;

// A model answers this role with true for a row shown as the chosen one (a
// tint, not the view's selection); a screen reader hears it as selected.
inline constexpr int chosenRowRole = Qt::UserRole + 0x4A11;

// A list view of painted rows that a screen reader reads row by row: each row
// reads the model's accessible text (Qt::AccessibleTextRole, else the
// display text) as its name, Qt::AccessibleDescriptionRole as its
// description, carries the selected state when the view selects it or the
// model calls it chosen, the checked state from Qt::CheckStateRole, and does
// the actions given here. The list reads its accessible name. Mix it into the
// view's class; AccessibleRowList is what the screen reader talks to.
class AccessibleRowSource {
public:
    AccessibleRowSource();
    virtual ~AccessibleRowSource() = default;
    AccessibleRowSource(const AccessibleRowSource&) = delete;
    AccessibleRowSource& operator=(const AccessibleRowSource&) = delete;

    // The actions of a row, its default one first; none by default.
    void setRowActions(RowActions actions) { actions_ = std::move(actions); }
    std::vector<RowAction> rowActions(int row) const;

    // Runs the row's action of that name; false when it has none.
    bool doRowAction(int row, const QString& name) const;
    // Runs what Return does on a row: its action named
    // QAccessibleActionInterface::pressAction() or marked isPress; false when
    // it has none.
    bool pressRow(int row) const;

    // ListItem unless set otherwise.
    void setRowRole(QAccessible::Role role) { rowRole_ = role; }
    QAccessible::Role rowRole() const { return rowRole_; }

private:
    RowActions actions_;
    QAccessible::Role rowRole_ = QAccessible::ListItem;
};

// The keys a painted list shares: Return and Enter do the current row's press
// action, Shift-F10 opens its context menu as the menu key does. True when
// the key was used. For a view that is an AccessibleRowSource.
bool handleRowKey(QAbstractItemView& view, const QKeyEvent& event);

// Teaches the accessibility layer the program's own widgets: painted lists
// (AccessibleRowSource), cards and groups, and the painted labels. Called once
// at start; calling it again does nothing.
void installAccessibleInterfaces();

} // namespace vexo::ui
