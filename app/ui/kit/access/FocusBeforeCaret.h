#pragma once

namespace vexo::ui {

// Makes every text field of the application tell a screen reader it has the
// focus before its caret moves. Qt moves the caret of a field the focus
// enters (as the field takes the focus) and tells the focus only after; a
// screen reader takes a caret moving in a focused field for the focus
// itself, silently, so a field reached by Tab was never read. Telling the
// focus first has it read ("Filter items, edit text"); Qt's own word that
// follows names the same element, which a screen reader already has.
// Installed once; calling it again does nothing.
void tellFocusBeforeCaretMoves();

} // namespace vexo::ui
