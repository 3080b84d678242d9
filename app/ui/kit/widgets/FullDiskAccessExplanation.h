#pragma once

class QWidget;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class Alert;

// What every Full Disk Access control does on this system, which has no
// settings pane to open: a note, over the control's window, that says what
// the access probe reads. The window keeps one such note; asking again
// raises it. The program goes on while it shows.
Alert* showFullDiskAccessExplanation(AppModel& model, QWidget* parent);

} // namespace vexo::ui
