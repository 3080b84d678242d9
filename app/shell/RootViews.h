#pragma once

#include <QWidget>

#include <functional>

namespace vexo {

class AppModel;

// Builds a view over the one model; the window that shows it becomes its parent.
using ViewFactory = std::function<QWidget*(AppModel& model)>;

// The two root views of the program.
struct RootViews {
    // The main window's content: the home screen, which shows the detailed
    // workspace while the model's isShowingDetails is true.
    ViewFactory content;
    // The settings window's content.
    ViewFactory settings;
};

// The views the program shows: the home screen and the settings window.
RootViews standardRootViews();

} // namespace vexo
