#include "app/model/AppModel.h"

#include "app/model/CleanWorker.h"

#include <QtConcurrent>

#include <algorithm>

namespace vexo {
namespace {

bool anyReportCancelled(const std::vector<TargetOutcome>& outcomes)
{
    return std::any_of(outcomes.begin(), outcomes.end(),
        [](const TargetOutcome& outcome) { return outcome.report && outcome.report->wasCancelled; });
}

} // namespace

QFuture<void> AppModel::performClean(CleanRunKind kind, std::vector<EngineTarget> targets)
{
    // Without a readable list the run would remove what the user protected.
    if (const GuardResult check = currentGuard(); !check.hasGuard()) {
        setCleanError(check.refusal);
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
                const std::optional<qint64> freeSpaceBefore = freeSpaceBytes_;
                // Read again: the list may have changed while the confirmation was up.
                GuardResult guard = currentGuard();
                if (!guard.hasGuard()) {
                    append(LogLine::Kind::error, guard.refusal);
                    setCleanError(guard.refusal);
                    completeRun(run, 1);
                    return QtFuture::makeReadyFuture();
                }

                CleanWorkerInput input;
                input.targets = std::move(targets);
                input.flag = run.flag;
                input.sink = run.sink;
                input.guard = std::move(*guard.guard);
                input.home = home().toStdString();
                // Access may have changed since the last probe.
                security().refresh();
                input.canReadAppData = hasFullDiskAccess();
                input.verbose = verboseClean_;
                input.isDryRun = isDryRun(kind);
                input.clock = environment_.clock;
                input.privilegedRunners = environment_.privilegedRunners;
                input.fileSystemRoot = environment_.engine->fileSystemRoot();

                // Posted, never awaited: queued calls keep their order, so the
                // values still change in run order, and the worker never waits
                // for the GUI thread.
                const PostedCalls::Poster post = cleanProgressCalls_.poster();
                CleanProgressHop hop = [this, post](double fraction, std::optional<QString> stage, qint64 bytes) {
                    post([this, fraction, stage = std::move(stage), bytes] {
                        updateCleanProgress(fraction, stage, bytes);
                    });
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
            })
        .unwrap();
}

} // namespace vexo
