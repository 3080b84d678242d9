#pragma once

class QWidget;

namespace vexo::ui {

// Fusion draws the frame of a text field and the box of a check box in the
// window colour made darker, which all but vanishes on a dark card or
// section. A control given this treatment draws that outline at a strength
// that shows on either appearance (and, on a light one, as before).
void keepOutlineVisible(QWidget* control);

} // namespace vexo::ui
