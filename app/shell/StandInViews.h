#pragma once

#include <QWidget>

namespace vexo {

class AppModel;

// A placeholder for the home screen until it exists: a line that names the
// face the window shows.
QWidget* makeStandInContentView(AppModel& model);

} // namespace vexo
