#include "app/model/AppModel.h"

#include "app/model/CleanFinish.h"
#include "app/model/LogText.h"
#include "app/model/TimePoints.h"
#include "core/report/EngineBridge.h"

#include <QtConcurrent>

namespace vexo {

QFuture<void> AppModel::finishClean(std::vector<TargetOutcome> outcomes, const QString& historyTitle,
    const QStringList& arguments, const RunContext& run, bool dryRun, std::optional<qint64> freeSpaceBefore,
    bool wasCancelled)
{
    // The worker's last lines may still wait for their frame; the report's
    // raw output holds them.
    flushInbox();
    setAccessNotice(CleanFinish::accessNotice(outcomes, hasFullDiskAccess()));
    const double duration = static_cast<double>(run.startedAt.msecsTo(now())) / 1000.0;
    const std::optional<qint64> freeSpaceAfter = dryRun ? std::nullopt : freeSpaceBytes_;

    auto end = std::make_shared<CleanRunEnd>(
        CleanRunEnd { std::move(outcomes), historyTitle, arguments, run, dryRun, wasCancelled });

    // A large run's report takes longer to build than the window may wait, so
    // it is built on the pool. Its raw output is the log as it stands now,
    // without the closing lines below.
    return QtConcurrent::run(&userInitiatedPool(),
        [end, lines = log_, freeSpaceBefore, freeSpaceAfter, duration] {
            return EngineBridge::cleanReport(end->outcomes, end->dryRun ? CleanRunMode::dryRun : CleanRunMode::live,
                freeSpaceBefore, freeSpaceAfter, duration, end->wasCancelled, logTextOf(lines).toStdString());
        })
        .then(this,
            [this, end, freeSpaceBefore](QFuture<CleanReport> built) -> QFuture<void> {
                CleanReport report = built.takeResult();
                end->reclaimableBytes = report.reclaimableBytes();
                end->itemCount = report.itemCount();
                end->freedBytes = end->dryRun ? 0 : report.summary.trackedCleanupBytes.value_or(0);
                // The total already holds a live run when its report shows,
                // so what earlier runs freed is the total less this run.
                if (!end->dryRun)
                    addFreedBytes(end->freedBytes);
                setCleanReport(std::move(report));
                setLastCleanWasDryRun(end->dryRun);

                if (end->dryRun) {
                    setLastFoundBytes(end->reclaimableBytes);
                    return finishCleanRecord(end);
                }
                setLastFreedBytes(end->freedBytes);
                setSpaceNotYetReturnedReason(std::nullopt);
                QFuture<std::optional<QString>> reason
                    = CleanFinish::needsSnapshotCheck(end->freedBytes, freeSpaceBefore, freeSpaceBytes_)
                    ? hasLocalSnapshots().then([](bool hasSnapshots) -> std::optional<QString> {
                          return CleanFinish::spaceNotYetReturnedReason(hasSnapshots);
                      })
                    : QtFuture::makeReadyFuture(std::optional<QString>());
                return reason
                    .then(this,
                        [this, end](std::optional<QString> reasonText) {
                            setSpaceNotYetReturnedReason(std::move(reasonText));
                            setLastFoundBytes(std::nullopt);
                            return finishCleanRecord(end);
                        })
                    .unwrap();
            })
        .unwrap();
}

QFuture<void> AppModel::finishCleanRecord(std::shared_ptr<const CleanRunEnd> end)
{
    for (const auto& [kind, text] :
        CleanFinish::closingLines(end->outcomes, end->dryRun, end->reclaimableBytes, end->freedBytes))
        append(kind, text);

    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = end->historyTitle.toStdString();
    for (const QString& argument : end->arguments)
        entry.arguments.push_back(argument.toStdString());
    entry.startedAt = toTimePoint(end->run.startedAt);
    entry.endedAt = toTimePoint(now());
    entry.wasDryRun = end->dryRun;
    entry.wasCancelled = end->wasCancelled;
    entry.byteCount = end->dryRun ? end->reclaimableBytes : end->freedBytes;
    entry.itemCount = end->itemCount;
    entry.failures = CleanFinish::failureCount(end->outcomes);
    entry.paths = CleanFinish::removalPaths(end->outcomes, entry.endedAt);

    return appendToHistory(std::move(entry))
        .then(this,
            [this, end](bool) {
                const RunContext& run = end->run;
                setCleanError(CleanFinish::cleanError(
                    end->outcomes, [&run] { return run.flag->isCancelled(); }, end->wasCancelled));
                const qint32 status = CleanFinish::failureCount(end->outcomes) > 0 ? 1 : 0;
                completeRun(run, status, end->wasCancelled);
                return refreshStatus(true);
            })
        .unwrap();
}

QFuture<bool> AppModel::hasLocalSnapshots() const
{
    return QtConcurrent::run(
        &environment_.pools->utility(), [probe = environment_.snapshots] { return probe->hasLocalSnapshots(); });
}

} // namespace vexo
