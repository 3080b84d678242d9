/*
 * Builds the full list of a user's applications by running one search per kind and joining the
 * results, then dates each record by its last use. The order of the searches matters, since the
 * home's desktop entries are matched against the AppImages already found. The small helpers for
 * names, identities and sizes are shared with those searches, so records of different kinds follow
 * the same rules.
 */
#include "core/engine/apps/LinuxApplications.h"

#include "core/engine/apps/LeftoverRules.h"
#include "core/engine/apps/LinuxApplicationSources.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>

namespace vexo::EngineUninstaller::linuxapps {

std::vector<std::string> visibleNames(const std::string& folder)
{
    FolderListing listing = listFolder(folder, 20000);
    std::vector<std::string> names;
    for (std::string& name : listing.names) {
        if (!name.starts_with('.'))
            names.push_back(std::move(name));
    }
    // A folder is listed in no dependable order; sorting makes repeated searches give the same
    // sequence.
    std::sort(names.begin(), names.end());
    return names;
}

std::string desktopFileID(const std::string& fileName)
{
    constexpr std::string_view suffix = ".desktop";
    return fileName.ends_with(suffix) ? fileName.substr(0, fileName.size() - suffix.size()) : fileName;
}

bool isShownApplication(const DesktopEntry& entry)
{
    return entry.string("Type") == "Application" && !entry.boolean("Hidden") && !entry.boolean("NoDisplay");
}

std::string entryName(const DesktopEntry& entry, const std::string& locale, const std::string& fallback)
{
    const auto name = entry.localeString("Name", locale);
    // An empty Name counts as a missing one. The fallback is returned unchecked, so callers must
    // pass one that is not empty.
    return name && !name->empty() ? *name : fallback;
}

void settleIdentity(InstalledApp& app)
{
    // Must run after the url and identifier are set. An identifier such as ".." or "a/b" is
    // dropped altogether, not just passed over for the id, so later steps cannot build a path from
    // it.
    if (app.bundleID && !isUsableLeftoverKey(*app.bundleID))
        app.bundleID.reset();
    app.id = app.bundleID.value_or(EngineGuard::normalise(app.url));
}

std::int64_t fullSize(const std::string& path)
{
    // The call needs both counters, but only the byte total is kept.
    std::int64_t visitedFiles = 0;
    std::int64_t unreadable = 0;
    return EngineScanner::diskUsage(path, EngineScanner::maximumEntriesPerMeasurement, visitedFiles, unreadable, false)
        .bytes;
}

std::optional<std::chrono::system_clock::time_point> lastUse(const InstalledApp& app, const std::string& home)
{
    std::optional<std::chrono::system_clock::time_point> latest;
    const auto consider = [&latest](const std::string& path, bool countsAccess) {
        const auto values = readFileValues(path);
        // A path that cannot be read or is neither a folder nor a regular file leaves the result
        // as it was.
        if (!values || (values->kind != FileKind::directory && values->kind != FileKind::regularFile))
            return;
        auto moment = values->modifiedAt;
        // The later of the two times is taken because access times may lag behind changes, for
        // instance on a volume mounted without access-time updates.
        if (countsAccess)
            moment = std::max(moment, values->accessedAt);
        latest = latest ? std::max(*latest, moment) : moment;
    };
    // Running a program reads it; a folder's access time says only that
    // someone listed it. A system package's desktop entry says nothing of use.
    if (app.kind != InstalledApp::Kind::systemPackage)
        consider(app.url, app.kind != InstalledApp::Kind::flatpak && isRealFile(app.url));
    std::vector<std::string> keys;
    if (app.bundleID)
        keys.push_back(*app.bundleID);
    keys.push_back(app.name);
    // Data folders are often named in lower case: "Foo" is looked for as both ~/.config/Foo and
    // ~/.config/foo. If both keys are equal, the second lookup cannot change the maximum.
    keys.push_back(pathtext::lowercased(app.name));
    for (const std::string& key : keys) {
        // A key of ".." after .config would date the home itself and make the application look
        // recently used.
        if (!isUsableLeftoverKey(key))
            continue;
        for (const char* base : { ".var/app", ".config", ".cache", ".local/share", ".local/state" })
            consider(home + "/" + base + "/" + key, true);
    }
    return latest;
}

std::vector<InstalledApp> discover(const std::string& home, const std::string& fileSystemRoot, const Options& options,
    const std::function<bool()>& isCancelled)
{
    // Calling an empty std::function throws, so a missing test is taken as never cancelled.
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    const std::string homeFolder = resolvedHome(home);
    std::vector<InstalledApp> apps = findAppImages(homeFolder, fileSystemRoot, cancelled);
    // Without the desktop's list, at least the default names are the user's.
    const UserFolders userFolders
        = options.userFolders.folders.empty() ? defaultUserFolders(homeFolder) : options.userFolders;
    addHomeEntries(apps, homeFolder, fileSystemRoot, options.locale, userFolders, cancelled);
    // Without the flatpak program nothing could remove them, so they are not offered.
    if (options.flatpakTool) {
        std::vector<InstalledApp> flatpaks = findFlatpaks(homeFolder, fileSystemRoot, options.locale, cancelled);
        std::move(flatpaks.begin(), flatpaks.end(), std::back_inserter(apps));
    }
    std::vector<InstalledApp> packages = findSystemPackages(fileSystemRoot, options.locale, cancelled);
    std::move(packages.begin(), packages.end(), std::back_inserter(apps));
    // Dating comes last because it looks up folders by name and identifier, which a desktop entry
    // may have changed above.
    for (InstalledApp& app : apps)
        app.lastUsedAt = lastUse(app, homeFolder);
    return apps;
}

} // namespace vexo::EngineUninstaller::linuxapps
