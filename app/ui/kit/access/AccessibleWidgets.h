#pragma once

#include <QAccessible>
#include <QString>

class QAccessibleInterface;
class QComboBox;
class QObject;
class QWidget;

namespace vexo::ui {

// The role a screen reader gives a widget of our own that Qt cannot know:
// a painted label reads as text, a card as a named group. Set it when the
// widget is made, before anything asks for its accessible interface.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// A painted bar or ring reads as a progress bar whose value is the fraction
// (0 to 1) as a percentage, named by the widget's accessible name. Call again
// whenever the fraction changes; a screen reader is told of the change.
void setAccessibleProgress(QWidget* widget, double fraction);

// A button that opens and closes what follows it (a section's header): it
// reads as expandable, expanded or collapsed, and besides "Press" offers
// "Expand" or "Collapse", which press it. Call again when it opens or closes.
void setAccessibleExpanded(QWidget* button, bool expanded);

// A picker read by its label ("Entries to load"), its choice as its value.
// Qt's own interface reads the choice as the name on this system and leaves
// the label to a relation, which screen readers do not always follow.
void namePicker(QComboBox* picker, const QString& objectName, const QString& label);

// The interface for a widget given a role with setAccessibleRole; null for
// any other object. Used by installAccessibleInterfaces().
QAccessibleInterface* makeKitWidgetInterface(const QString& className, QObject* object);

} // namespace vexo::ui
