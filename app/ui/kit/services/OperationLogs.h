#pragma once

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// What "Open the log folder", "Show operation logs" and the Help menu's
// "Operation logs in Finder" do: create the operation logs folder of the
// model's home (a failure is ignored) and ask the file manager to show it.
// Both steps run off the GUI thread; nothing is reported.
void revealOperationLogs(AppModel& model);

} // namespace vexo::ui
