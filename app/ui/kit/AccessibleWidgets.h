#pragma once

#include <QAccessible>
#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace vexo::ui {

// The role a screen reader gives a widget of our own that Qt cannot know:
// a painted label reads as text, a card as a named group. Set it when the
// widget is made, before anything asks for its accessible interface.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// The interface for a widget given a role with setAccessibleRole; null for
// any other object. Used by installAccessibleInterfaces().
QAccessibleInterface* makeKitWidgetInterface(const QString& className, QObject* object);

} // namespace vexo::ui
