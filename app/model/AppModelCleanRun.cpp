#include "app/model/AppModel.h"

#include "app/model/CleanWorker.h"

#include <QtConcurrent>

#include <algorithm>

namespace vexo {
namespace {

// Longer than any turn of a window that still responds; a window held longer
// than this lets the worker go on rather than wait without end.
constexpr std::chrono::seconds stageWaitLimit { 10 };

bool anyReportCancelled(const std::vector<TargetOutcome>& outcomes)
{
    return std::any_of(outcomes.begin(), outcomes.end(),
        [](const TargetOutcome& outcome) { return outcome.report && outcome.report->wasCancelled; });
}

} // namespace

QFuture<void> AppModel::performClean(CleanRunKind kind, std::vector<EngineTarget> targets)
{
    // Without a readable list the run would remove what the user protected.
    // Only looked at here: the list itself is read on a pool below.
    if (const QString problem = GuardCache::readProblem(supportFolder(), home()); !problem.isEmpty()) {
        setCleanError(problem);
        return QtFuture::makeReadyFuture();
    }
    std::optional<RunContext> context = beginRun(runTitle(kind), runArguments(kind));
    if (!context)
        return QtFuture::makeReadyFuture();
    setCleanProgress(0);
    setCleanStageName(std::nullopt);
    setCleanRunningBytes(0);

    QFuture<bool> authorized
        = needsAuthorization(kind) ? authorizeDestructive(QStringLiteral("cleanup")) : QtFuture::makeReadyFuture(true);
    return authorized
        .then(this,
            [this, kind, targets = std::move(targets), run = *context](bool mayProceed) mutable -> QFuture<void> {
                if (!mayProceed) {
                    // The gate has said why; nothing was touched.
                    completeRun(run, 0);
                    return QtFuture::makeReadyFuture();
                }
                setCleanError(std::nullopt);
                // Read now: the list may have changed while the confirmation was up.
                return guardOffThread()
                    .then(this,
                        [this, kind, targets = std::move(targets), run](GuardResult guard) mutable {
                            return startCleanWorker(kind, std::move(targets), run, std::move(guard));
                        })
                    .unwrap();
            })
        .unwrap();
}

QFuture<void> AppModel::startCleanWorker(
    CleanRunKind kind, std::vector<EngineTarget> targets, const RunContext& run, GuardResult guard)
{
    if (!guard.hasGuard()) {
        append(LogLine::Kind::error, guard.refusal);
        setCleanError(guard.refusal);
        completeRun(run, 1);
        return QtFuture::makeReadyFuture();
    }
    const std::optional<qint64> freeSpaceBefore = freeSpaceBytes_;

    CleanWorkerInput input;
    input.targets = std::move(targets);
    input.flag = run.flag;
    input.sink = run.sink;
    input.guard = std::move(*guard.guard);
    input.home = home().toStdString();
    input.xdg = xdgSetting();
    input.terraform = environment_.terraform;
    // Access may have changed since the last probe.
    security().refresh();
    input.canReadAppData = hasFullDiskAccess();
    input.verbose = verboseClean_;
    input.isDryRun = isDryRun(kind);
    input.clock = environment_.clock;
    input.privilegedRunners = environment_.privilegedRunners;
    input.fileSystemRoot = environment_.engine->fileSystemRoot();

    // Queued calls keep their order, so the values change in run order. A
    // location's start is awaited: the worker begins a location only once the
    // window shows it, so a Stop pressed while a location is shown never lets
    // the next one be touched, however busy the window's thread is. The wait
    // ends at Stop or shutdown (the flag), or after stageWaitLimit.
    const PostedCalls::Poster post = cleanProgressCalls_.poster();
    CleanProgressHop hop = [this, post, flag = run.flag](
                               double fraction, std::optional<QString> stage, qint64 bytes) {
        if (!stage) {
            post([this, fraction, bytes] { updateCleanProgress(fraction, std::nullopt, bytes); });
            return true;
        }
        // Stop and the start both run on the window's thread, so whichever
        // came first decides: a start that meets the Stop is not taken.
        const auto isTaken = std::make_shared<std::atomic<bool>>(false);
        auto start = [this, flag, isTaken, fraction, stage = std::move(stage), bytes] {
            if (flag->isCancelled())
                return;
            isTaken->store(true);
            updateCleanProgress(fraction, stage, bytes);
        };
        post.awaited(std::move(start), [&flag] { return flag->isCancelled(); }, stageWaitLimit);
        return isTaken->load();
    };
    return QtConcurrent::run(&userInitiatedPool(),
        [input = std::move(input), hop = std::move(hop)] { return CleanWorker::run(input, hop); })
        .then(this,
            [this, kind, run, freeSpaceBefore](std::vector<TargetOutcome> outcomes) -> QFuture<void> {
                const bool wasCancelled = run.flag->isCancelled() || anyReportCancelled(outcomes);
                setCleanProgress(1);
                refreshCapacities();
                return finishClean(std::move(outcomes), historyTitle(kind), runArguments(kind), run,
                    isDryRun(kind), freeSpaceBefore, wasCancelled);
            })
        .unwrap();
}

} // namespace vexo
