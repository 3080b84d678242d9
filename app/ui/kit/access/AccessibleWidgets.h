#pragma once

#include <QAccessible>
#include <QString>

class QAccessibleInterface;
class QComboBox;
class QObject;
class QUrl;
class QWidget;

namespace vexo::ui {

// The role a screen reader gives a widget of our own that Qt cannot know:
// a painted label reads as text, a card as a named group. Set it when the
// widget is made, before anything asks for its accessible interface; it
// may change later (a progress bar's may not).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// A painted bar or ring reads as a progress bar named by the widget's
// accessible name, whose value text (and description, unless the widget has
// one) is the fraction (0 to 1) as a percentage. It offers no actions: there
// is nothing to change on it. Call again whenever the fraction changes; a
// screen reader is told of the change.
void setAccessibleProgress(QWidget* widget, double fraction);

// A button that opens and closes what follows it (a section's header): it
// reads as expandable, expanded or collapsed, and besides "Press" offers
// "Expand" or "Collapse", which press it. Call again when it opens or closes.
void setAccessibleExpanded(QWidget* button, bool expanded);

// Has a screen reader read the widget's children in reading order
// (childrenInReadingOrder), whatever their stacking: for a widget whose
// overlay stays on top of its laid-out children yet is seen before them (a
// button in the top corner). Set it when the widget is made.
void readChildrenInReadingOrder(QWidget* widget);

// A widget a screen reader would only hear again (a card's title, which
// names the card): its parent reads its children without it. Call it once
// the widget has its parent, before anything asks for the parent's
// interface.
void leaveOutOfAccessibleTree(QWidget* widget);

// A label that holds one link (a website) reads as a link, named by the
// widget's accessible name, whose Press action opens `url` with the desktop.
void setAccessibleLink(QWidget* label, const QUrl& url);

// A picker read by its label ("Entries to load"), its choice as its value.
// Qt's own interface reads the choice as the name on this system and leaves
// the label to a relation, which screen readers do not always follow.
void namePicker(QComboBox* picker, const QString& objectName, const QString& label);

// The interface for a widget marked by one of the functions above, and for
// the containers that hand their focus on (a scrolling page's viewport, a
// tab widget), which say nothing of the focus; null for any other object.
// Used by installAccessibleInterfaces().
QAccessibleInterface* makeKitWidgetInterface(const QString& className, QObject* object);

} // namespace vexo::ui
