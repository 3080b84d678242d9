#pragma once

class QWidget;

namespace vexo::ui {

// A control that the program disables or hides while it works (a toolbar's
// Preview during its own run) gets the focus back once it is usable again,
// provided the focus is still where Qt moved it then (or nowhere): a
// keyboard user who pressed it finds the focus where they left it. A person
// who moved the focus on meanwhile keeps it where they put it. A control
// that goes for good once pressed (an empty page's "Preview cleanup", gone
// when the report shows) names a `standIn` doing the same: the focus goes
// to it once it is usable, if the control is not back by then.
void returnFocusWhenUsable(QWidget* control, QWidget* standIn = nullptr);

} // namespace vexo::ui
