#pragma once

class QKeyEvent;
class QObject;

namespace vexo::ui {

// Whether Return (or Enter) presses this widget: a push or tool button, or a
// button of our own, that is usable. Check boxes and radio buttons are left
// to Space, as on every desktop.
bool returnPresses(const QObject* widget, const QKeyEvent& key);

// Makes Return and Enter press the focused button, as Space does, in every
// window of the program, before any window-wide Return shortcut: Return on
// "Empty Trash" empties the Trash, not whatever the window's main button
// does. Installed once; calling it again does nothing.
void pressFocusedButtonsWithReturn();

} // namespace vexo::ui
