#pragma once

#include <QString>
#include <Qt>

#include <string>

class QWidget;

// Driving the program with the keyboard alone, as a person without a mouse
// does: every key goes to whatever has the focus.
namespace vexo::uitest {

// The widget with the keyboard focus; null when none has it.
QWidget* focused();

// What has the focus, for a failure message: its object name, else its
// class, else "(nothing)".
std::string focusName();

// Activates the window (the offscreen platform does not on its own) and
// waits until it is the active one.
void activate(QWidget& window);

// A key press and release at the focus widget (else the active window),
// shortcuts included.
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(const QString& text);

// Presses Tab until the widget named objectName has the focus; fails the
// test and returns null when `limit` presses do not get there.
QWidget* tabTo(const QString& objectName, int limit = 120);

// Answers the modal alert that shows by keyboard: Tab to the button named
// after the alert and `role` (".confirmButton", ".cancelButton"), then Space.
void answerAlertByKeyboard(const char* role);

} // namespace vexo::uitest
