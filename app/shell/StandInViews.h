#pragma once

#include <QWidget>

namespace vexo {

class AppModel;

// A placeholder for the settings view until that screen exists.
QWidget* makeStandInSettingsView(AppModel& model);

} // namespace vexo
