#pragma once

#include <QWidget>

namespace vexo {

class AppModel;

// Placeholders for the home screen and the settings view until those screens
// exist: a line that names the face the window shows, and one for settings.
QWidget* makeStandInContentView(AppModel& model);
QWidget* makeStandInSettingsView(AppModel& model);

} // namespace vexo
