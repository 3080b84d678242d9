#pragma once

class QKeyEvent;
class QObject;

namespace vexo::ui {

// Whether the widget is a text field a person is typing into (a line edit or
// text edit that accepts input) and the key is one it edits with: the
// deleting keys with any modifier (Ctrl+Backspace deletes a word) and the
// desktop's other deleting sequences.
bool textFieldOwnsKey(const QObject* widget, const QKeyEvent& key);

// Makes the whole application give such keys to the focused text field
// before any window-wide shortcut: Ctrl+Backspace in a search field deletes
// a word and never starts a removal. Installed once; calling it again does
// nothing.
void keepEditingKeysInTextFields();

} // namespace vexo::ui
