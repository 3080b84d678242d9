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

// The identifier this program goes by among application bundles. It runs
// from no bundle here, so it has none of its own to read; with this one a
// bundle of it is still kept out of the removal sheet's list, and bundles
// without an identifier are still listed.
inline constexpr const char* programBundleID = "org.example.VexoCleaner";

// The views the program shows: the home screen and the settings window.
RootViews standardRootViews();

} // namespace vexo
