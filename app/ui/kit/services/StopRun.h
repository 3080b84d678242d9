#pragma once

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// What every Stop control does (home screen, status bar, running card,
// Applications screen): with a run going, the model logs the stopping warning
// and then raises the run's flag; without one nothing happens. The view
// changes nothing itself: the run ends on its own and the model publishes it.
void stopCurrentRun(AppModel& model);

} // namespace vexo::ui
