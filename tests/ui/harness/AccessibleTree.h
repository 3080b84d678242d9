#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QWidget;

namespace vexo::uitest {

// One element of a widget's accessibility tree as a screen reader finds it.
struct AccessibleNode {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;
    // The widget behind the element; null for a painted row.
    QObject* object = nullptr;
    int depth = 0;
    // Names of the elements above it, outermost first.
    QStringList path;
};

// Every element below and including the widget's, depth first, leaving out
// what is hidden (invisible) and what a screen reader would not reach.
std::vector<AccessibleNode> accessibleTree(QWidget& root);

// Elements a person can act on: buttons, fields, check boxes, menus, list rows
// with actions, anything focusable.
bool isInteractive(const AccessibleNode& node);

// What a screen reader would stumble over: an element a person can act on
// without a name or with no role of its own (a bare "filler"), and a list,
// group or tab list without a name. Empty when the tree reads well.
QStringList readabilityFaults(const std::vector<AccessibleNode>& nodes);

// The elements with this role, in tree order.
std::vector<AccessibleNode> nodesWithRole(const std::vector<AccessibleNode>& nodes, QAccessible::Role role);

// A readable listing of the tree, for failure messages.
QString describeTree(const std::vector<AccessibleNode>& nodes);
QString describeNode(const AccessibleNode& node);

// The actions the desktop's accessibility bus (AT-SPI) offers for the
// element: its own, and "Increase" and "Decrease" that Qt's bridge adds to
// anything with a value interface.
QStringList busActionNames(QAccessibleInterface& element);

// The role's name as the accessibility bus spells it.
QString roleName(QAccessible::Role role);

} // namespace vexo::uitest
