#pragma once

#include "app/model/XdgSetting.h"
#include "app/platform/Clock.h"
#include "app/platform/PrivilegedRunners.h"
#include "core/engine/clean/CancellationFlag.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/engine/clean/ProgressSink.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/report/TargetOutcome.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexo {

// Everything one run's worker needs, copied on the GUI thread before it starts.
struct CleanWorkerInput {
    std::vector<EngineTarget> targets;
    std::shared_ptr<CancellationFlag> flag;
    ProgressSink sink { {} };
    // Built once for the whole run.
    EngineGuard guard { std::string("/") };
    std::string home;
    // $XDG_DATA_HOME (whose Trash is emptied) and $XDG_CACHE_HOME as given,
    // checked when the run starts (runFolders): what they lead to may have
    // changed since the program started. A refused one means its default,
    // and the log says why.
    XdgSetting xdg;
    // Where the environment puts Terraform's plugin cache, which stays.
    TerraformSettings terraform;
    bool canReadAppData = false;
    // Every scanned item and every removal gets its own line.
    bool verbose = false;
    bool isDryRun = true;
    // The scans' and plans' "now"; any thread may ask it.
    std::shared_ptr<const Clock> clock;
    // Asked for the administrator runner once, after the loop, in a live run
    // with administrator targets.
    std::shared_ptr<const PrivilegedRunners> privilegedRunners;
    // How scans measure; tests shrink it.
    EngineScanner::MeasureSettings measure;
    // Where the shared system locations are looked for: "/" for the program,
    // a fixture folder in tests.
    std::string fileSystemRoot = "/";
};

// A progress update for the GUI thread: the progress fraction, the stage name
// when it changes, the bytes to add to the running count. One that names a
// stage (a location's start) returns once the GUI thread has taken it, or the
// run was stopped, and says whether the window took it: a window that meets
// a Stop first declines the start. The others return at once (true).
using CleanProgressHop = std::function<bool(double fraction, std::optional<QString> stage, qint64 addingBytes)>;

// An administrator target of a live run, scanned and planned in the loop and
// removed after it.
struct DeferredTarget {
    EngineTarget target;
    EngineScanResult scan;
    EnginePlan plan;
};

namespace CleanWorker {

// How long the administrator step may wait for its password prompt and work.
inline constexpr double administratorTimeout = 600;
// Without verbose: scan lines per target, removal lines per plan (the last
// item), and skips logged per target.
inline constexpr int quietScanLines = 8;
inline constexpr std::size_t loggedSkips = 5;

// Takes the targets in turn: scan, plan through the guard, remove (unless a
// preview), with log lines through the sink and progress through `hop`; then
// removes the deferred administrator targets in one step. One outcome per
// target reached, in target order with administrator targets of a live run
// last. A set flag ends the loop before the next target, also when it was set
// while `hop` announced that target and the window declined it; a target whose
// start the window took keeps its outcome (its scan and removal stop at their
// next check). Runs on a worker thread and blocks it.
std::vector<TargetOutcome> run(const CleanWorkerInput& input, const CleanProgressHop& hop);

// The administrator step for the deferred targets: one notice, one runner,
// one report per plan where the step gave one. Blocks until the step ends.
std::vector<TargetOutcome> runSystemTargets(const std::vector<DeferredTarget>& deferred, const EngineGuard& guard,
    const std::shared_ptr<CancellationFlag>& flag, bool verbose, const ProgressSink& sink,
    const PrivilegedRunners& runners);

} // namespace CleanWorker

} // namespace vexo
