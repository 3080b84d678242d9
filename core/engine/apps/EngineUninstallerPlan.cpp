/*
 * Turns an application and its found leftovers into a plan: one item per path, each marked for
 * removal or skipped with a reason. plan() puts the application's own item first when it is asked
 * for, then one item per candidate in the order given, and moves nothing itself. Leftovers keep
 * the guard decision stored when they were found, while the application is put to the guard here,
 * within its parent folder. bundleUsage() measures the application when the caller passes no
 * figures.
 */
#include "core/engine/apps/EngineUninstaller.h"

#include "core/engine/clean/EngineScanner.h"

#include <algorithm>

namespace vexo::EngineUninstaller {

namespace {

// The path without its last component: the folder the guard decides within.
std::string parentPath(const std::string& path)
{
    const std::string normalised = EngineGuard::normalise(path);
    const auto slash = normalised.find_last_of('/');
    // A path directly under the root, such as "/Tool.app", has its only slash at 0, and cutting
    // there would give empty text instead of "/".
    if (slash == std::string::npos || slash == 0)
        return "/";
    return normalised.substr(0, slash);
}

EnginePlanDecision skipFor(const EngineGuard::Decision& decision)
{
    return EnginePlanDecision::skip(decision.reason().value_or("Refused by the safety check."));
}

} // namespace

BundleUsage bundleUsage(const InstalledApp& app)
{
    std::int64_t visitedFiles = 0;
    std::int64_t unreadable = 0;
    // True counts only what removal would free; a Flatpak passes false, so its hard-linked files
    // count in full.
    const bool reclaimableOnly = app.kind != InstalledApp::Kind::flatpak;
    const EngineScanner::DiskUsage usage = EngineScanner::diskUsage(
        app.url, EngineScanner::maximumEntriesPerMeasurement, visitedFiles, unreadable, reclaimableOnly);
    // A bundle that is one file (an AppImage) is one file.
    return { usage.bytes, usage.files };
}

std::string systemOwnedReason(const InstalledApp& app)
{
    switch (app.kind) {
    case InstalledApp::Kind::systemPackage:
        return "Installed with the system's packages. Remove it with the package manager.";
    case InstalledApp::Kind::appImage:
        return "Installed for all users. Removing it needs administrator rights.";
    default:
        return "Part of macOS and cannot be removed.";
    }
}

EnginePlan plan(const InstalledApp& app, const std::vector<LeftoverCandidate>& allCandidates,
    const std::set<std::string>& selectedLeftovers, bool includeApplicationBundle, const EngineGuard& guard,
    bool isDryRun, std::chrono::system_clock::time_point now, const std::optional<BundleUsage>& measuredBundle)
{
    EnginePlan result;
    result.targetID = "uninstall-" + app.id;
    result.targetName = app.name;
    result.isDryRun = isDryRun;
    result.generatedAt = now;

    if (includeApplicationBundle) {
        const BundleUsage usage = measuredBundle ? *measuredBundle : bundleUsage(app);
        const std::string parent = parentPath(app.url);
        EnginePlanItem item;
        item.url = app.url;
        item.rootPath = parent;
        item.byteCount = usage.byteCount;
        item.fileCount = usage.fileCount;
        // System ownership is settled before the guard is asked, so such an application is skipped
        // whatever the guard would say.
        if (app.isSystemOwned) {
            item.decision = EnginePlanDecision::skip(systemOwnedReason(app));
        } else {
            const EngineGuard::Decision decision = guard.decide(app.url, parent);
            item.decision = decision.isAllowed() ? EnginePlanDecision::remove() : skipFor(decision);
        }
        result.items.push_back(std::move(item));
    }

    bool hasSelectedAdministratorItem = false;
    for (const LeftoverCandidate& candidate : allCandidates) {
        EnginePlanItem item;
        item.url = candidate.url;
        item.rootPath = parentPath(candidate.url);
        item.byteCount = candidate.byteCount;
        item.fileCount = candidate.fileCount;
        // The stored decision stands: the cleaner asks the guard again, within
        // the parent folder, before it moves anything.
        if (!selectedLeftovers.contains(candidate.url)) {
            // An unselected leftover stays in the plan as a skipped item. Selection compares the
            // url text exactly, so the set must hold candidate.url unchanged.
            item.decision = EnginePlanDecision::skip("Not selected.");
        } else {
            hasSelectedAdministratorItem
                = hasSelectedAdministratorItem || candidate.access == EngineTarget::Access::administrator;
            item.decision = candidate.decision.isAllowed() ? EnginePlanDecision::remove() : skipFor(candidate.decision);
        }
        result.items.push_back(std::move(item));
    }

    // Administrator access needs both: no application item, and at least one selected
    // administrator leftover. With the application included the plan stays at user access, even
    // when shared leftovers are selected.
    result.access = !includeApplicationBundle && hasSelectedAdministratorItem ? EngineTarget::Access::administrator
                                                                              : EngineTarget::Access::user;
    return result;
}

} // namespace vexo::EngineUninstaller
