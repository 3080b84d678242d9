#pragma once

#include "app/shell/RootViews.h"

#include <QWidget>

namespace vexo {

class AppModel;

// The settings window: the settings view over the model, in a window of its
// own, as large as the view and no larger, that never blocks the main window. Its parent is the main window, so
// closing the main window still quits the program.
class SettingsWindow final : public QWidget {
    Q_OBJECT

public:
    SettingsWindow(AppModel& model, const ViewFactory& settings, QWidget* parent);
};

} // namespace vexo
