/*
 * Flattens a widget's live accessibility tree into a list of plain records, then judges and prints
 * those records. The walk adds each parent before its children, so list order and depth together
 * still describe the tree. The checks and listings read the records, not the tree, and so show it
 * as it was when walked. They do follow the stored object pointers, so the widgets must outlive
 * the list.
 */
#include "ui/harness/AccessibleTree.h"

#include <QAccessibleActionInterface>
#include <QMetaEnum>
#include <QWidget>

#include <algorithm>

// Qt's own list of what its AT-SPI bridge offers; exported by Qt GUI, though
// its header is not installed.
namespace QAccessibleBridgeUtils {
// No header checks this declaration, so it has to be kept equal to Qt's own by hand.
Q_GUI_EXPORT QStringList effectiveActionNames(QAccessibleInterface* iface);
} // namespace QAccessibleBridgeUtils

namespace vexo::uitest {
namespace {

// The path is passed by value, so what one branch appends never shows up in its siblings; the node
// list is shared by the whole walk.
void walk(QAccessibleInterface* element, int depth, QStringList path, std::vector<AccessibleNode>& nodes)
{
    if (element == nullptr || !element->isValid())
        return;
    const QAccessible::State state = element->state();
    // Returning here drops the children too, so nothing below an invisible element is listed.
    if (state.invisible)
        return;
    AccessibleNode node;
    node.role = element->role();
    node.name = element->text(QAccessible::Name);
    node.description = element->text(QAccessible::Description);
    node.state = state;
    node.object = element->object();
    node.depth = depth;
    node.path = path;
    if (QAccessibleActionInterface* actions = element->actionInterface())
        node.actions = actions->actionNames();
    nodes.push_back(node);
    // Appended only after the node is stored, so a node's path holds its ancestors and not itself.
    // An unnamed element adds its role instead, which keeps one entry per level.
    path.append(node.name.isEmpty() ? roleName(node.role) : node.name);
    const int count = element->childCount();
    for (int index = 0; index < count; ++index)
        walk(element->child(index), depth + 1, path, nodes);
}

} // namespace

std::vector<AccessibleNode> accessibleTree(QWidget& root)
{
    std::vector<AccessibleNode> nodes;
    // A null interface for the root gives an empty list.
    walk(QAccessible::queryAccessibleInterface(&root), 0, {}, nodes);
    return nodes;
}

bool isInteractive(const AccessibleNode& node)
{
    // Tested before the role, so a disabled button without a name is not reported as a fault.
    if (node.state.disabled)
        return false;
    // A widget that hands its focus on (a tab widget to its tab bar) is
    // reached through the other one.
    if (const auto* widget = qobject_cast<const QWidget*>(node.object); widget != nullptr && widget->focusProxy())
        return false;
    // These roles count even when the element does not take the focus, such as a button that only
    // answers the mouse.
    switch (node.role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        break;
    }
    if (node.state.focusable)
        return true;
    // Taking the focus is no action of its own.
    return std::any_of(node.actions.begin(), node.actions.end(),
        [](const QString& action) { return action != QAccessibleActionInterface::setFocusAction(); });
}

// One node can add several faults: a focusable list without a name is reported both as "no name"
// and as "unnamed List".
QStringList readabilityFaults(const std::vector<AccessibleNode>& nodes)
{
    QStringList faults;
    for (const AccessibleNode& node : nodes) {
        // A name of spaces alone counts as missing.
        const bool isNamed = !node.name.trimmed().isEmpty();
        if (isInteractive(node)) {
            if (!isNamed)
                faults << QStringLiteral("no name: ") + describeNode(node).trimmed();
            if (node.role == QAccessible::NoRole || node.role == QAccessible::Client)
                faults << QStringLiteral("no role: ") + describeNode(node).trimmed();
        }
        // Containers are checked whether or not they are interactive, since the name tells what
        // their contents belong to.
        const bool isContainer = node.role == QAccessible::List || node.role == QAccessible::Grouping
            || node.role == QAccessible::PageTabList;
        if (isContainer && !isNamed)
            faults << QStringLiteral("unnamed ") + roleName(node.role) + QStringLiteral(": ")
                    + describeNode(node).trimmed() + QStringLiteral(" in ") + node.path.join(QStringLiteral(" > "));
    }
    return faults;
}

std::vector<AccessibleNode> nodesWithRole(const std::vector<AccessibleNode>& nodes, QAccessible::Role role)
{
    std::vector<AccessibleNode> found;
    for (const AccessibleNode& node : nodes) {
        if (node.role == role)
            found.push_back(node);
    }
    return found;
}

QStringList busActionNames(QAccessibleInterface& element)
{
    return QAccessibleBridgeUtils::effectiveActionNames(&element);
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    // A role value outside the enum has no key and is shown as its number.
    const char* key = roles.valueToKey(role);
    return key != nullptr ? QString::fromLatin1(key) : QString::number(role);
}

// A check box one level down might read: CheckBox "Logs" [focusable checkable] actions: Toggle
// #logs, after an indent of two spaces. The fault messages trim that indent.
QString describeNode(const AccessibleNode& node)
{
    QString line = QString(node.depth * 2, QLatin1Char(' ')) + roleName(node.role);
    line += QStringLiteral(" \"") + node.name + QLatin1Char('"');
    if (!node.description.isEmpty())
        line += QStringLiteral(" (") + node.description + QLatin1Char(')');
    QStringList flags;
    if (node.state.focusable)
        flags << QStringLiteral("focusable");
    if (node.state.focused)
        flags << QStringLiteral("focused");
    if (node.state.selectable)
        flags << QStringLiteral("selectable");
    if (node.state.selected)
        flags << QStringLiteral("selected");
    if (node.state.checkable)
        flags << QStringLiteral("checkable");
    if (node.state.checked)
        flags << QStringLiteral("checked");
    if (node.state.disabled)
        flags << QStringLiteral("disabled");
    if (!flags.isEmpty())
        line += QStringLiteral(" [") + flags.join(QLatin1Char(' ')) + QLatin1Char(']');
    if (!node.actions.isEmpty())
        line += QStringLiteral(" actions: ") + node.actions.join(QStringLiteral(", "));
    // The object name is preferred and the class name stands in for it; an element without an
    // object gets neither.
    if (node.object != nullptr && !node.object->objectName().isEmpty())
        line += QStringLiteral("  #") + node.object->objectName();
    else if (node.object != nullptr)
        line += QStringLiteral("  <") + QString::fromLatin1(node.object->metaObject()->className()) + QLatin1Char('>');
    return line;
}

QString describeTree(const std::vector<AccessibleNode>& nodes)
{
    QStringList lines;
    for (const AccessibleNode& node : nodes)
        lines << describeNode(node);
    return lines.join(QLatin1Char('\n'));
}

} // namespace vexo::uitest
