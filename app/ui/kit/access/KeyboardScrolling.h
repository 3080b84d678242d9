#pragma once

#include <QString>

class QScrollArea;

namespace vexo::ui {

// A page a keyboard user can scroll: Tab stops at it (after the controls
// before it), the arrow keys and Page Up/Down then scroll it, and a ring
// round it shows it has the focus. Page Up/Down also reach it from a control
// inside that does not use them. A screen reader reads it by `name`.
void makeKeyboardScrollable(QScrollArea& area, const QString& name);

} // namespace vexo::ui
