#pragma once

class QAbstractItemView;

namespace vexo::ui {

// Gives the list the focus with the keyboard's row on `row`, as a person
// comes back to it (after Close or a removal). A list tells a screen reader
// of its row only when the row changes while it has the focus; here the
// reader is told of the row once the list has the focus, whichever row was
// current, so it reads the row and never a row passed on the way.
void focusRow(QAbstractItemView& view, int row);

} // namespace vexo::ui
