#pragma once

#include "app/model/LogLine.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/history/ActivityStore.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The decisions and texts of the application removal flow, as pure functions
// so they can be tested as tables. Any thread may call them.
namespace vexo::UninstallRules {

// The candidates ticked when an application is inspected: found by its
// identifier (certain) and allowed by the guard.
std::set<std::string> preselected(const std::vector<LeftoverCandidate>& candidates);
// Every candidate the guard allows, whatever its confidence.
std::set<std::string> allowed(const std::vector<LeftoverCandidate>& candidates);

// "Inspecting Foo — 12.3 MB".
QString inspectingLine(const InstalledApp& app);
// The run's arguments: uninstall --app <path> --items <count>.
QStringList runArguments(const InstalledApp& app, qsizetype removableCount);
// "Remove Foo — 3 item(s), 12.3 MB", from the plan the run carries out.
QString commandLine(const QString& name, const EnginePlan& plan);

// A removal's line for one outcome while it runs: an error line for a
// failure; an output line for an item Flatpak uninstalled; for a moved item
// an output line only for the last one, or for every one when `verbose`.
struct ProgressLine {
    LogLineKind kind;
    QString text;
};
std::optional<ProgressLine> progressLine(
    const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total, bool verbose);
// "<path> — <error text>", for an outcome with an error.
QString failureLine(const EngineRemovalOutcome& outcome);

// "Foo: 2 moved to the Trash (1.2 MB once the Trash is emptied), 1 failed",
// or for a Flatpak "Foo: uninstalled with Flatpak (80 MB freed), 1 moved to
// the Trash (...)"; a success line when nothing failed, else a warning.
ProgressLine summaryLine(const QString& name, const EngineCleanReport& report);
// The notice after a removal: absent when nothing failed.
std::optional<QString> failureNotice(const EngineCleanReport& report);

// The application counts as removed only when its bundle was one of the
// moved items; a removal that moved only leftovers leaves it installed.
bool bundleWasMoved(const EngineCleanReport& report, const InstalledApp& app);

// The history entry of a removal: "Removed <name>", one path per outcome in
// report order (failed ones with 0 bytes).
ActivityStore::Entry historyEntry(
    const QString& name, const EngineCleanReport& report, std::chrono::system_clock::time_point endedAt);

} // namespace vexo::UninstallRules
