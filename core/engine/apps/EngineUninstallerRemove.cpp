/*
 * Carries out an uninstall plan, handing it whole to EngineCleaner unless it is a real run that
 * removes a Flatpak application itself. In that case uninstallFlatpak() runs the flatpak program
 * first, and the remaining items go to the Trash only if it succeeded. remove() then joins both
 * stages into one report, with one progress count running across them.
 */
#include "core/engine/apps/EngineUninstaller.h"

#include "core/engine/apps/FlatpakUninstall.h"
#include "core/engine/apps/LinuxApplications.h"
#include "core/engine/guard/PathText.h"

#include <algorithm>

namespace vexo::EngineUninstaller {

namespace {

// Uninstalls the Flatpak application's own item. The guard decides for it
// as it would before a move, and the item must be the installation's
// app/<id> folder of the application's own id.
EngineRemovalOutcome uninstallFlatpak(const InstalledApp& app, const EnginePlanItem& item, const EngineGuard& guard,
    const Options& options, const std::function<bool()>& isCancelled, bool& wasCancelled)
{
    const auto failed = [&item](std::string text) {
        return EngineRemovalOutcome { item.url, 0, 0, std::move(text), false };
    };
    const std::string id = app.bundleID.value_or(std::string());
    // Ties the path to the id: for "org.acme.Tool" the item must end in "/org.acme.Tool". The form
    // of the id itself is checked later, in FlatpakUninstall::run.
    if (pathtext::lastComponent(EngineGuard::normalise(item.url)) != id)
        return failed("Not a valid Flatpak application id.");
    if (!options.flatpakTool)
        return failed("Flatpak is not installed, so the application cannot be uninstalled.");
    // Asked right before the tool runs, since the disk may have changed after the plan was made.
    const EngineGuard::Decision decision = guard.decide(item.url, item.rootPath);
    if (!decision.isAllowed())
        return failed(decision.reason().value_or("Refused by the safety check."));

    // isSharedInstall selects --system or --user, so it must match the installation that holds the
    // application.
    const FlatpakUninstall::Result result = FlatpakUninstall::run(*options.flatpakTool, id, app.isSharedInstall,
        isCancelled, { options.flatpakTimeLimit, options.terminationGrace });
    switch (result.kind) {
    case FlatpakUninstall::Result::Kind::uninstalled:
        // The tool's status alone is not trusted: the application counts as
        // uninstalled (and its data may go) only once its deployment is gone.
        if (linuxapps::hasActiveDeployment(app.url))
            return failed("Flatpak reported it as uninstalled, but it is still installed.");
        return { item.url, item.byteCount, item.fileCount, std::nullopt, true };
    case FlatpakUninstall::Result::Kind::cancelled:
        // The flag lands in the report, and the error text returned with it makes remove() stop
        // before the application's data.
        wasCancelled = true;
        return failed(result.text);
    case FlatpakUninstall::Result::Kind::failed:
        break;
    }
    return failed(result.text);
}

} // namespace

EngineCleanReport remove(const InstalledApp& app, const EnginePlan& plan, const EngineGuard& guard,
    const Options& options, const std::function<bool()>& isCancelled, const EngineCleaner::ProgressHandler& onProgress,
    const EngineCleaner::Recycler& recycler)
{
    using EngineCleaner::Disposal;
    // Kept in a local because the iterator found next points into it and is read again for the
    // uninstall.
    const std::vector<EnginePlanItem> removable = plan.removable();
    const auto own = std::find_if(
        removable.begin(), removable.end(), [&app](const EnginePlanItem& item) { return item.url == app.url; });
    if (app.kind != InstalledApp::Kind::flatpak || plan.isDryRun || own == removable.end())
        return EngineCleaner::execute(plan, guard, Disposal::moveToTrash, isCancelled, onProgress, recycler);

    const auto clockStart = std::chrono::steady_clock::now();
    EngineCleanReport report;
    report.targetID = plan.targetID;
    report.targetName = plan.targetName;
    report.startedAt = std::chrono::system_clock::now();
    // Moves the report out, so it may run only once, as the last step of a path.
    const auto finish = [&report, clockStart] {
        report.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart).count();
        return std::move(report);
    };
    if (isCancelled && isCancelled()) {
        report.wasCancelled = true;
        return finish();
    }

    // The application goes first: when Flatpak cannot uninstall it, its data
    // stays where it is, so nothing is left half removed.
    const auto total = static_cast<std::int64_t>(removable.size());
    report.outcomes.push_back(uninstallFlatpak(app, *own, guard, options, isCancelled, report.wasCancelled));
    if (onProgress)
        onProgress(report.outcomes.back(), 1, total);
    if (report.outcomes.back().error)
        return finish();

    // Without the application's own item the cleaner does not try to move a folder that Flatpak
    // has already dealt with.
    EnginePlan rest = plan;
    std::erase_if(rest.items, [&app](const EnginePlanItem& item) { return item.url == app.url; });
    // The cleaner counts from 1 again: with 4 removable items its first outcome is passed on as 2
    // of 4, and its own total is ignored.
    const EngineCleanReport moved = EngineCleaner::execute(
        rest, guard, Disposal::moveToTrash, isCancelled,
        [&onProgress, total](const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t) {
            if (onProgress)
                onProgress(outcome, number + 1, total);
        },
        recycler);
    report.outcomes.insert(report.outcomes.end(), moved.outcomes.begin(), moved.outcomes.end());
    // Overwriting loses nothing: a cancelled uninstall also returns an error, and the function has
    // ended by then.
    report.wasCancelled = moved.wasCancelled;
    return finish();
}

} // namespace vexo::EngineUninstaller
