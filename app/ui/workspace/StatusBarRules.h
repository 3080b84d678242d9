#pragma once

#include "app/model/RunSummary.h"
#include "app/ui/kit/style/Theme.h"

#include <QString>

#include <optional>

namespace vexo::ui {

// The status bar shows the running operation while a run is going and has a
// title; otherwise the outcome of the last run.
bool showsRunningState(bool isRunning, const std::optional<QString>& runningTitle);

struct IdleLook {
    QString symbol;
    ThemeColor color;
    // The English key of the outcome's word.
    QString word;
};

// "Ready" without a run; a cancelled run is "Cancelled" whatever its status;
// otherwise "Finished" for status 0 and "Failed" for any other.
IdleLook idleLook(const std::optional<RunSummary>& lastRun);

// The word alone without a run, else word + ": " + title + " · " + duration
// (words and titles looked up; the separators are fixed).
QString idleText(const std::optional<RunSummary>& lastRun);

// Of the last run and the last Storage scan, the one that finished last.
const std::optional<RunSummary>& latestFinished(
    const std::optional<RunSummary>& lastRun, const std::optional<RunSummary>& lastScan);

// "Hide output" while the console shows, else "Show output" (looked up).
QString consoleSwitchTitle(bool isConsoleVisible);

} // namespace vexo::ui
