#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "app/model/TimePoints.h"
#include "app/model/UninstallRules.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <iterator>
#include <set>

namespace vexo {

// Everything a removal works from, copied when it is asked for, so choosing
// another application while it runs changes nothing about it.
struct AppModel::RemovalRequest {
    InstalledApp app;
    std::vector<LeftoverCandidate> candidates;
    std::set<std::string> ticked;
    bool includeApplicationBundle = true;
    // The preview's removable items, as the run's arguments count them.
    qsizetype previewCount = 0;
    // The inspection the removal was asked from; its report and notice are
    // shown only while that inspection is still the chosen one.
    quint64 inspection = 0;

    QString name() const { return QString::fromStdString(app.name); }
};

QFuture<void> AppModel::performUninstall(quint64 permit)
{
    const bool isConfirmed = takeRemovalPermit(permit);
    if (!uninstallApp_ || !uninstallPreview_ || isRunning_)
        return QtFuture::makeReadyFuture();
    const auto removableCount = static_cast<qsizetype>(uninstallPreview_->removable().size());
    if (removableCount == 0) {
        setUninstallNotice(QStringLiteral("Nothing is selected yet. Tick the items to remove first."));
        return QtFuture::makeReadyFuture();
    }
    const RemovalRequest request { *uninstallApp_, uninstallCandidates_, selectedUninstallCandidateIDs_,
        includeApplicationBundle_, removableCount, inspectionGeneration_ };
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    (isConfirmed ? QtFuture::makeReadyFuture(true) : authorizeDestructive(QStringLiteral("remove ") + request.name()))
        .then(this, [this, request, promise](bool allowed) {
            // A refusal has logged its own note.
            if (!allowed) {
                promise->finish();
                return;
            }
            startRemoval(request, promise);
        });
    return promise->future();
}

void AppModel::startRemoval(const RemovalRequest& request, const std::shared_ptr<QPromise<void>>& promise)
{
    const bool isCurrent = request.inspection == inspectionGeneration_;
    const GuardResult guard = currentGuard();
    if (!guard.hasGuard()) {
        if (isCurrent)
            setUninstallNotice(guard.refusal);
        append(LogLine::Kind::warning, guard.refusal);
        promise->finish();
        return;
    }
    const auto context = beginRun(
        translated("Removing %@", request.name()), UninstallRules::runArguments(request.app, request.previewCount));
    if (!context) {
        promise->finish();
        return;
    }

    // The real plan is built on the pool: it measures the bundle anew. Its
    // command line travels through the run's sink, ahead of the progress.
    const bool verbose = verboseClean_;
    const auto planTime = toTimePoint(now());
    QtConcurrent::run(&userInitiatedPool(),
        [engine = environment_.engine, request, guard = *guard.guard, planTime, verbose, sink = context->sink,
            isCancelled = context->isCancelled(), home = home().toStdString(), xdg = xdgSetting()] {
            // Removed items go to the Trash of the data folder as it is now.
            const std::string dataHome = runFolders(home, xdg, sink).dataHome;
            const EnginePlan plan = EngineUninstaller::plan(request.app, request.candidates, request.ticked,
                request.includeApplicationBundle, guard, false, planTime);
            sink(LogLineKind::command, UninstallRules::commandLine(request.name(), plan).toStdString());
            return engine->removeApplication(
                request.app, plan, guard, isCancelled,
                [sink, verbose](const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total) {
                    if (const auto line = UninstallRules::progressLine(outcome, number, total, verbose))
                        sink(line->kind, line->text.toStdString());
                },
                dataHome);
        })
        .then(this, [this, request, context = *context, promise](EngineCleanReport report) {
            finishRemoval(request, context, report, promise);
        });
}

void AppModel::finishRemoval(const RemovalRequest& request, const RunContext& context, const EngineCleanReport& report,
    const std::shared_ptr<QPromise<void>>& promise)
{
    const bool isCurrent = request.inspection == inspectionGeneration_;
    const bool bundleWasMoved = UninstallRules::bundleWasMoved(report, request.app);
    if (isCurrent) {
        publish(uninstallReport_, std::optional<EngineCleanReport>(report), &AppModel::uninstallReportChanged);
        // An application in the Trash offers nothing more to remove.
        if (bundleWasMoved)
            setUninstallAppRemoved(true);
        forgetRemovedLeftovers(report);
    }
    if (bundleWasMoved) {
        QStringList names = removedAppNames_;
        names.prepend(request.name());
        publish(removedAppNames_, std::move(names), &AppModel::removedAppNamesChanged);
        std::vector<InstalledApp> apps = installedApps_;
        std::erase_if(apps, [&request](const InstalledApp& app) { return app.id == request.app.id; });
        publish(installedApps_, std::move(apps), &AppModel::installedAppsChanged);
    }
    for (const EngineRemovalOutcome& outcome : report.failed())
        append(LogLine::Kind::warning, UninstallRules::failureLine(outcome));
    const UninstallRules::ProgressLine summary = UninstallRules::summaryLine(request.name(), report);
    append(summary.kind, summary.text);
    if (isCurrent)
        setUninstallNotice(UninstallRules::failureNotice(report));

    // The run ends once its history entry is on disk, so a history load right
    // after it sees the entry; the write itself stays off the GUI thread. The
    // report says whether the removal stopped early: a Stop pressed while the
    // entry is written comes after the last item.
    const qint32 status = report.failed().empty() ? 0 : 1;
    appendToHistory(UninstallRules::historyEntry(request.name(), report, toTimePoint(now())))
        .then(this, [this, context, status, wasCancelled = report.wasCancelled, promise](bool) {
            completeRun(context, status, wasCancelled);
            refreshStatus(true).then(this, [promise] { promise->finish(); });
        });
}

void AppModel::forgetRemovedLeftovers(const EngineCleanReport& report)
{
    // What went to the Trash, or was uninstalled, cannot be removed again: it
    // is listed and ticked no more, so the bar counts only what is left and a
    // second press cannot try it. What failed stays ticked for another try,
    // unless the application itself is gone.
    std::set<std::string> gone;
    for (const EngineRemovalOutcome& outcome : report.removed())
        gone.insert(outcome.url);
    const auto isGone = [&gone](const std::string& url) { return gone.contains(url); };
    std::vector<LeftoverCandidate> candidates = uninstallCandidates_;
    std::erase_if(candidates, [&isGone](const LeftoverCandidate& candidate) { return isGone(candidate.url); });
    std::set<std::string> ticked;
    if (!isUninstallAppRemoved_)
        std::ranges::copy_if(selectedUninstallCandidateIDs_, std::inserter(ticked, ticked.end()),
            [&isGone](const std::string& id) { return !isGone(id); });
    publish(uninstallCandidates_, std::move(candidates), &AppModel::uninstallCandidatesChanged);
    setSelectedUninstallCandidateIDs(std::move(ticked));
    refreshUninstallPreview();
}

} // namespace vexo
