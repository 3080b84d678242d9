#include "app/model/AppModel.h"

#include "app/model/CleanFinish.h"
#include "app/model/TimePoint.h"
#include "core/platform/AppPaths.h"
#include "core/report/EngineBridge.h"

#include <QtConcurrent>

namespace vexo {

QFuture<void> AppModel::finishClean(std::vector<TargetOutcome> outcomes, const QString& historyTitle,
    const QStringList& arguments, const RunContext& run, bool dryRun, std::optional<qint64> freeSpaceBefore,
    bool wasCancelled)
{
    setAccessNotice(CleanFinish::accessNotice(outcomes, hasFullDiskAccess()));
    const double duration = static_cast<double>(run.startedAt.msecsTo(now())) / 1000.0;
    // The log as it stands now, so the closing lines below are not part of it.
    CleanReport report = EngineBridge::cleanReport(outcomes, dryRun ? CleanRunMode::dryRun : CleanRunMode::live,
        freeSpaceBefore, dryRun ? std::nullopt : freeSpaceBytes_, duration, wasCancelled, logText().toStdString());
    setCleanReport(report);
    setLastCleanWasDryRun(dryRun);

    if (dryRun) {
        setLastFoundBytes(report.reclaimableBytes());
        return finishCleanRecord(
            std::move(outcomes), std::move(report), historyTitle, arguments, run, dryRun, 0, wasCancelled);
    }

    const std::int64_t freedBytes = report.summary.trackedCleanupBytes.value_or(0);
    setLastFreedBytes(freedBytes);
    setSpaceNotYetReturnedReason(std::nullopt);
    QFuture<std::optional<QString>> reason
        = CleanFinish::needsSnapshotCheck(freedBytes, freeSpaceBefore, freeSpaceBytes_)
        ? hasLocalSnapshots().then([](bool hasSnapshots) -> std::optional<QString> {
              return CleanFinish::spaceNotYetReturnedReason(hasSnapshots);
          })
        : QtFuture::makeReadyFuture(std::optional<QString>());
    return reason
        .then(this,
            [this, outcomes = std::move(outcomes), report = std::move(report), historyTitle, arguments, run,
                freedBytes, wasCancelled](std::optional<QString> reasonText) mutable {
                setSpaceNotYetReturnedReason(std::move(reasonText));
                setTotalFreedBytes(totalFreedBytes_ + freedBytes);
                setLastFoundBytes(std::nullopt);
                return finishCleanRecord(std::move(outcomes), std::move(report), historyTitle, arguments, run, false,
                    freedBytes, wasCancelled);
            })
        .unwrap();
}

QFuture<void> AppModel::finishCleanRecord(std::vector<TargetOutcome> outcomes, CleanReport report,
    const QString& historyTitle, const QStringList& arguments, const RunContext& run, bool dryRun,
    std::int64_t freedBytes, bool wasCancelled)
{
    for (const auto& [kind, text] : CleanFinish::closingLines(outcomes, report, dryRun, freedBytes))
        append(kind, text);

    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = historyTitle.toStdString();
    for (const QString& argument : arguments)
        entry.arguments.push_back(argument.toStdString());
    entry.startedAt = timePoint(run.startedAt);
    entry.endedAt = timePoint(now());
    entry.wasDryRun = dryRun;
    entry.wasCancelled = wasCancelled;
    entry.byteCount = dryRun ? report.reclaimableBytes() : freedBytes;
    entry.itemCount = report.itemCount();
    entry.failures = CleanFinish::failureCount(outcomes);
    entry.paths = CleanFinish::removalPaths(outcomes, entry.endedAt);
    const std::string folder = AppPaths::supportDirectory(home().toStdString());
    const auto movedAsideAt = entry.endedAt;

    return QtConcurrent::run(&utilityPool(),
        [entry = std::move(entry), folder, movedAsideAt] { return ActivityStore::append(entry, folder, movedAsideAt); })
        .then(this,
            [this, outcomes = std::move(outcomes), run, wasCancelled](bool isWritten) {
                if (!isWritten)
                    append(LogLine::Kind::warning,
                        QStringLiteral("The history file could not be written; this run is only in the log above."));
                setCleanError(
                    CleanFinish::cleanError(outcomes, [&run] { return run.flag->isCancelled(); }, wasCancelled));
                const qint32 status = CleanFinish::failureCount(outcomes) > 0 ? 1 : 0;
                completeRun(run, status, wasCancelled);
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
