#include "app/model/AppModel.h"

#include "app/model/TimePoints.h"
#include "app/model/UninstallRules.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace vexo {
namespace {

// What a leftover search hands back: the candidates, and the bundle measured
// on the same pool thread for the previews to come.
struct Inspection {
    std::vector<LeftoverCandidate> candidates;
    EngineUninstaller::BundleUsage bundle;
};

} // namespace

QFuture<void> AppModel::loadInstalledApps()
{
    if (isLoadingApps_)
        return QtFuture::makeReadyFuture();
    publish(isLoadingApps_, true, &AppModel::isLoadingAppsChanged);
    publish(appsError_, std::optional<QString>(), &AppModel::appsErrorChanged);
    // The pool's threads have the stack that libplist's recursion needs.
    return QtConcurrent::run(&userInitiatedPool(), [engine = environment_.engine, home = home().toStdString()] {
        return engine->discoverApplications(home);
    }).then(this, [this](std::vector<InstalledApp> apps) {
        const bool isEmpty = apps.empty();
        publish(installedApps_, std::move(apps), &AppModel::installedAppsChanged);
        if (isEmpty) {
            publish(appsError_,
                std::optional<QString>(
                    QStringLiteral("No applications were found in /Applications or your own Applications folder.")),
                &AppModel::appsErrorChanged);
        }
        if (uninstallApp_
            && std::none_of(installedApps_.begin(), installedApps_.end(),
                [this](const InstalledApp& app) { return app.id == uninstallApp_->id; }))
            clearUninstallSelection();
        publish(isLoadingApps_, false, &AppModel::isLoadingAppsChanged);
    });
}

QFuture<void> AppModel::inspectForRemoval(const InstalledApp& app)
{
    const quint64 generation = ++inspectionGeneration_;
    bundleUsage_.reset();
    publish(uninstallApp_, std::optional<InstalledApp>(app), &AppModel::uninstallAppChanged);
    publish(uninstallReport_, std::optional<EngineCleanReport>(), &AppModel::uninstallReportChanged);
    setUninstallNotice(std::nullopt);
    setUninstallAppRemoved(false);
    setIncludeApplicationBundle(true);
    publish(uninstallCandidates_, std::vector<LeftoverCandidate>(), &AppModel::uninstallCandidatesChanged);
    setSelectedUninstallCandidateIDs({});
    publish(uninstallPreview_, std::optional<EnginePlan>(), &AppModel::uninstallPreviewChanged);
    setLoadingUninstallCandidates(true);
    append(LogLine::Kind::notice, UninstallRules::inspectingLine(app));

    const GuardResult guard = currentGuard();
    if (!guard.hasGuard()) {
        setUninstallNotice(guard.refusal);
        setLoadingUninstallCandidates(false);
        return QtFuture::makeReadyFuture();
    }
    return QtConcurrent::run(&userInitiatedPool(),
        [engine = environment_.engine, app, home = home().toStdString(), guard = *guard.guard] {
            return Inspection { engine->findLeftovers(app, home, guard), EngineUninstaller::bundleUsage(app) };
        })
        .then(this, [this, generation](Inspection inspection) {
            // Another application was chosen meanwhile, or the choice was cleared.
            if (generation != inspectionGeneration_)
                return;
            bundleUsage_ = inspection.bundle;
            std::set<std::string> ticked = UninstallRules::preselected(inspection.candidates);
            publish(uninstallCandidates_, std::move(inspection.candidates), &AppModel::uninstallCandidatesChanged);
            setSelectedUninstallCandidateIDs(std::move(ticked));
            setLoadingUninstallCandidates(false);
            refreshUninstallPreview();
        });
}

void AppModel::refreshUninstallPreview()
{
    // An application already in the Trash offers nothing more to remove.
    if (!uninstallApp_ || isUninstallAppRemoved_) {
        publish(uninstallPreview_, std::optional<EnginePlan>(), &AppModel::uninstallPreviewChanged);
        return;
    }
    // The search's end builds the preview, over the candidates it found.
    if (isLoadingUninstallCandidates_)
        return;
    const GuardResult guard = currentGuard();
    if (!guard.hasGuard()) {
        publish(uninstallPreview_, std::optional<EnginePlan>(), &AppModel::uninstallPreviewChanged);
        setUninstallNotice(guard.refusal);
        return;
    }
    publish(uninstallPreview_,
        std::optional<EnginePlan>(
            EngineUninstaller::plan(*uninstallApp_, uninstallCandidates_, selectedUninstallCandidateIDs_,
                includeApplicationBundle_, *guard.guard, true, toTimePoint(now()), bundleUsage_)),
        &AppModel::uninstallPreviewChanged);
}

void AppModel::toggleLeftover(const std::string& candidateID)
{
    if (isUninstallAppRemoved_)
        return;
    std::set<std::string> ids = selectedUninstallCandidateIDs_;
    if (ids.erase(candidateID) == 0)
        ids.insert(candidateID);
    setSelectedUninstallCandidateIDs(std::move(ids));
    refreshUninstallPreview();
}

void AppModel::setAllLeftovers(bool selected)
{
    if (isUninstallAppRemoved_)
        return;
    setSelectedUninstallCandidateIDs(
        selected ? UninstallRules::allowed(uninstallCandidates_) : std::set<std::string>());
    refreshUninstallPreview();
}

void AppModel::clearUninstallSelection()
{
    // A leftover search still going belongs to the choice being forgotten.
    ++inspectionGeneration_;
    bundleUsage_.reset();
    publish(uninstallApp_, std::optional<InstalledApp>(), &AppModel::uninstallAppChanged);
    publish(uninstallCandidates_, std::vector<LeftoverCandidate>(), &AppModel::uninstallCandidatesChanged);
    setSelectedUninstallCandidateIDs({});
    publish(uninstallPreview_, std::optional<EnginePlan>(), &AppModel::uninstallPreviewChanged);
    publish(uninstallReport_, std::optional<EngineCleanReport>(), &AppModel::uninstallReportChanged);
    setUninstallNotice(std::nullopt);
    setUninstallAppRemoved(false);
    setIncludeApplicationBundle(true);
    setLoadingUninstallCandidates(false);
}

UninstallSelectionSummary AppModel::uninstallSelectionSummary() const
{
    if (!uninstallPreview_)
        return {};
    return { static_cast<qsizetype>(uninstallPreview_->removable().size()), uninstallPreview_->estimatedBytes() };
}

void AppModel::setSelectedUninstallCandidateIDs(std::set<std::string> ids)
{
    publish(selectedUninstallCandidateIDs_, std::move(ids), &AppModel::selectedUninstallCandidateIDsChanged);
}

void AppModel::setIncludeApplicationBundle(bool include)
{
    if (uninstallApp_ && !canIncludeApplicationBundle())
        include = false;
    publish(includeApplicationBundle_, include, &AppModel::includeApplicationBundleChanged);
}

void AppModel::setUninstallNotice(std::optional<QString> notice)
{
    publish(uninstallNotice_, std::move(notice), &AppModel::uninstallNoticeChanged);
}

void AppModel::setUninstallAppRemoved(bool removed)
{
    publish(isUninstallAppRemoved_, removed, &AppModel::isUninstallAppRemovedChanged);
}

void AppModel::setLoadingUninstallCandidates(bool loading)
{
    publish(isLoadingUninstallCandidates_, loading, &AppModel::isLoadingUninstallCandidatesChanged);
}

} // namespace vexo
