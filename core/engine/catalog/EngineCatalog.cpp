#include "core/engine/catalog/EngineCatalog.h"

#include <utility>

namespace vexo::EngineCatalog {
namespace {

using Category = EngineTarget::Category;
using Access = EngineTarget::Access;

EngineTarget userTarget(std::string id, std::string name, std::string detail, Category category,
    std::vector<std::string> homePaths, bool isSafeByDefault = true, bool needsFullDiskAccess = false)
{
    EngineTarget target;
    target.id = std::move(id);
    target.name = std::move(name);
    target.detail = std::move(detail);
    target.category = category;
    target.access = Access::user;
    target.homePaths = std::move(homePaths);
    target.isSafeByDefault = isSafeByDefault;
    target.needsFullDiskAccess = needsFullDiskAccess;
    return target;
}

EngineTarget administratorTarget(std::string id, std::string name, std::string detail,
    std::vector<std::string> absolutePaths, std::optional<double> minimumAge = std::nullopt)
{
    EngineTarget target;
    target.id = std::move(id);
    target.name = std::move(name);
    target.detail = std::move(detail);
    target.category = Category::system;
    target.access = Access::administrator;
    target.absolutePaths = std::move(absolutePaths);
    target.isSafeByDefault = true;
    target.minimumAge = minimumAge;
    return target;
}

std::vector<EngineTarget> makeLiteralUserTargets()
{
    return {
        userTarget("user-caches", "Application caches",
            "Rebuildable data applications leave behind in ~/Library/Caches.", Category::caches, { "Library/Caches" }),
        userTarget("user-logs", "Application logs", "Diagnostic output written by applications and installers.",
            Category::logs, { "Library/Logs" }),
        userTarget("trash", "Trash", "Everything already in the Trash, removed permanently.", Category::trash,
            { ".Trash" }),
        userTarget("xcode-derived-data", "Xcode derived data",
            "Build intermediates Xcode regenerates on the next build.", Category::developer,
            { "Library/Developer/Xcode/DerivedData" }),
        userTarget("xcode-device-support", "Xcode device support",
            "Debug symbols cached per device and OS version; re-downloaded when needed.", Category::developer,
            {
                "Library/Developer/Xcode/iOS DeviceSupport",
                "Library/Developer/Xcode/watchOS DeviceSupport",
                "Library/Developer/Xcode/tvOS DeviceSupport",
                "Library/Developer/Xcode/macOS DeviceSupport",
                "Library/Developer/Xcode/visionOS DeviceSupport",
            }),
        userTarget("xcode-archives", "Xcode archives",
            "Archived builds kept for App Store submission and symbolication. Deleting these removes your ability "
            "to re-export a shipped build.",
            Category::developer, { "Library/Developer/Xcode/Archives" }, false),
        userTarget("simulator-caches", "Simulator caches",
            "Clears only Simulator caches, logs and temporary files, SwiftUI previews, and Interface Builder caches. "
            "Simulator devices and installed app data are kept.",
            Category::developer,
            {
                "Library/Developer/CoreSimulator/Caches",
                "Library/Developer/Xcode/UserData/Previews",
                "Library/Developer/CoreSimulator/Devices/*/data/Library/Caches",
                "Library/Developer/CoreSimulator/Devices/*/data/Library/Logs",
                "Library/Developer/CoreSimulator/Temp",
                "Library/Developer/Xcode/UserData/IB Support",
                // A folder literally named with "%20"; some tool versions write it.
                "Library/Developer/Xcode/UserData/IB%20Support",
            }),
        userTarget("homebrew-cache", "Homebrew downloads",
            "Downloaded bottles and source tarballs kept after installation.", Category::developer,
            { "Library/Caches/Homebrew", "Library/Caches/Homebrew/downloads" }),
        userTarget("npm-cache", "npm cache", "Package tarballs cached by npm; re-fetched on demand.",
            Category::developer, { ".npm/_cacache" }),
        userTarget("yarn-cache", "Yarn cache", "Package archives cached by Yarn.", Category::developer,
            { "Library/Caches/Yarn" }),
        userTarget("pnpm-store", "pnpm store", "Content-addressed package store used by pnpm.", Category::developer,
            { "Library/pnpm/store" }),
        userTarget("pip-cache", "pip cache", "Downloaded Python wheels and HTTP responses.", Category::developer,
            { "Library/Caches/pip" }),
        userTarget("cargo-cache", "Cargo registry cache", "Crate archives downloaded by Cargo.", Category::developer,
            { ".cargo/registry/cache" }),
        userTarget("go-build-cache", "Go build cache", "Compiled package objects reused across Go builds.",
            Category::developer, { "Library/Caches/go-build" }),
        userTarget("gradle-cache", "Gradle caches", "Dependency and build caches used by Gradle.", Category::developer,
            { ".gradle/caches" }),
        userTarget("cocoapods-cache", "CocoaPods cache", "Pod specifications and archives cached locally.",
            Category::developer, { "Library/Caches/CocoaPods" }),
        userTarget("safari-cache", "Safari cache",
            "Web caches and page snapshots. Browsing history, bookmarks and passwords are never touched.",
            Category::browsers, { "Library/Caches/com.apple.Safari", "Library/Caches/com.apple.WebKit.Networking" }),
        userTarget("chromium-caches", "Chrome and Edge cache",
            "Web caches for Chromium-based browsers. Profiles, bookmarks and logins are never touched.",
            Category::browsers,
            { "Library/Caches/Google/Chrome", "Library/Caches/Microsoft Edge", "Library/Caches/BraveSoftware" }),
        userTarget("firefox-cache", "Firefox cache", "Web cache for Firefox profiles.", Category::browsers,
            { "Library/Caches/Firefox" }),
        userTarget("diagnostic-reports", "Crash reports", "Crash and hang reports kept by macOS for diagnostics.",
            Category::logs, { "Library/Logs/DiagnosticReports" }),
        userTarget("mail-downloads", "Mail downloads",
            "Attachments Mail copied to disk. Deleting these does not touch any message.", Category::system,
            { "Library/Containers/com.apple.mail/Data/Library/Mail Downloads" }, false),
        userTarget("adobe-media-cache", "Adobe media cache", "Preview and media caches written by Adobe applications.",
            Category::caches,
            {
                "Library/Caches/Adobe",
                "Library/Application Support/Adobe/Common/Media Cache Files",
                "Library/Application Support/Adobe/Common/Media Cache",
            }),
    };
}

std::vector<EngineTarget> makeExtendedUserTargets()
{
    return {
        userTarget("xcode-caches", "Xcode caches and logs",
            "Xcode documentation caches and indexes, Organizer crash and metrics caches, device logs, and SwiftPM "
            "caches. Caches and indexes are rebuilt as needed.",
            Category::developer,
            {
                "Library/Developer/Xcode/DocumentationCache",
                "Library/Developer/Xcode/DocumentationIndex",
                "Library/Developer/Xcode/Products",
                "Library/Developer/Xcode/DeviceLogs",
                "Library/Developer/Xcode/iOS Device Logs",
                "Library/Caches/org.swift.swiftpm",
                "Library/Caches/com.apple.dt.Xcode",
                "Library/Caches/com.apple.dt.Xcode.ITunesSoftwareService",
            }),
        userTarget("app-container-caches", "App Store app caches",
            "Caches that App Store apps and Apple's own apps keep in their containers, such as WeChat, Microsoft "
            "Office and the App Store. Needs Full Disk Access.",
            Category::caches, { "Library/Containers/*/Data/Library/Caches" }, true, true),
        userTarget("group-container-caches", "Shared app caches",
            "Caches that a family of apps shares, kept in group containers. Needs Full Disk Access.", Category::caches,
            { "Library/Group Containers/*/Library/Caches" }, true, true),
        userTarget("browser-engine-caches", "Browser code and graphics caches",
            "Compiled page code, GPU shaders and component downloads kept by Chrome, Edge, Brave, Arc and other "
            "Chromium browsers. Tabs, history, bookmarks and logins are never touched.",
            Category::browsers, chromiumCachePaths()),
        userTarget("desktop-app-web-caches", "Desktop app web caches",
            "Web, code and GPU caches of desktop apps built on web technology, such as Slack, Discord, VS Code, "
            "Cursor, Teams and Claude. Chats, workspaces and settings stay.",
            Category::caches, desktopAppCachePaths()),
        userTarget("game-media-caches", "Game and media app caches",
            "Download, web and shader caches of Steam, Battle.net and Minecraft, DaVinci Resolve render cache and "
            "other media caches. Games, saves and projects stay.",
            Category::caches,
            {
                "Library/Application Support/Steam/appcache",
                "Library/Application Support/Steam/depotcache",
                "Library/Application Support/Steam/htmlcache",
                "Library/Application Support/Steam/logs",
                "Library/Application Support/Steam/steamapps/shadercache",
                "Library/Application Support/Battle.net/Cache",
                "Library/Application Support/minecraft/webcache",
                "Library/Application Support/minecraft/webcache2",
                "Library/Application Support/minecraft/logs",
                "Library/Application Support/minecraft/crash-reports",
                "Movies/CacheClip",
                "Library/Application Support/com.bohemiancoding.sketch3/cache",
                "Library/Application Support/spacedrive/thumbnails",
                "Library/Application Support/stremio/stremio-server/stremio-cache",
                "Library/Application Support/Quark/Cache/videoCache",
                "Library/Application Support/PCSX2/cache",
                "Library/Application Support/iDingTalk/log",
                "Library/Application Support/iDingTalk/holmeslogs",
                "Library/Application Support/WeType/DictUpdate",
            }),
        userTarget("device-update-files", "iPhone and iPad update files",
            "Software updates downloaded to restore or update an iPhone or iPad. Downloaded again if ever needed.",
            Category::caches,
            {
                "Library/iTunes/iPhone Software Updates",
                "Library/iTunes/iPad Software Updates",
                "Library/iTunes/iPod Software Updates",
            }),
        userTarget("developer-tool-caches", "More developer caches",
            "Download and build caches of uv, Bun, Expo, Android, Docker BuildX, Turbo, Vite, Prisma and other tools. "
            "Each is fetched or rebuilt on the next use.",
            Category::developer, developerCachePaths()),
    };
}

std::vector<EngineTarget> makeAdministratorTargets()
{
    constexpr double threeDays = 259200;
    return {
        administratorTarget(
            "system-caches", "System caches", "Caches shared by every account on this Mac.", { "/Library/Caches" }),
        administratorTarget(
            "system-logs", "System logs", "Log files written by system services.", { "/Library/Logs" }),
        administratorTarget("system-diagnostic-reports", "System crash reports",
            "Crash and hang reports for system-level processes.", { "/Library/Logs/DiagnosticReports" }),
        administratorTarget("system-simulator-caches", "System Simulator caches",
            "Shared dyld caches generated for Xcode Simulators in /Library/Developer/CoreSimulator/Caches. Rebuilt "
            "automatically on next simulator boot.",
            { "/Library/Developer/CoreSimulator/Caches" }),
        // Only items older than three days: running programs still use fresh ones.
        administratorTarget("temporary-files", "Temporary files",
            "Working files left in the system temporary directory.", { "/private/var/tmp", "/private/tmp" },
            threeDays),
    };
}

} // namespace

const std::vector<EngineTarget>& extendedUserTargets()
{
    static const std::vector<EngineTarget> targets = makeExtendedUserTargets();
    return targets;
}

const std::vector<EngineTarget>& userTargets()
{
    static const std::vector<EngineTarget> targets = [] {
        std::vector<EngineTarget> all = makeLiteralUserTargets();
        const auto& extended = extendedUserTargets();
        all.insert(all.end(), extended.begin(), extended.end());
        return all;
    }();
    return targets;
}

const std::vector<EngineTarget>& administratorTargets()
{
    static const std::vector<EngineTarget> targets = makeAdministratorTargets();
    return targets;
}

const std::vector<EngineTarget>& allTargets()
{
    static const std::vector<EngineTarget> targets = [] {
        std::vector<EngineTarget> all = userTargets();
        const auto& administrator = administratorTargets();
        all.insert(all.end(), administrator.begin(), administrator.end());
        return all;
    }();
    return targets;
}

const std::set<std::string>& targetIDsBefore105()
{
    static const std::set<std::string> ids = [] {
        std::set<std::string> known;
        for (const EngineTarget& target : makeLiteralUserTargets())
            known.insert(target.id);
        // "system-simulator-caches" came later, with the extended targets.
        known.insert({ "system-caches", "system-logs", "system-diagnostic-reports", "temporary-files" });
        return known;
    }();
    return ids;
}

std::set<std::string> defaultEnabledTargetIDs()
{
    std::set<std::string> ids;
    for (const EngineTarget& target : allTargets()) {
        // Emptying the Trash is never switched on for the user.
        if (target.isSafeByDefault && target.id != "trash")
            ids.insert(target.id);
    }
    return ids;
}

std::set<std::string> migratedSelection(const std::optional<std::set<std::string>>& saved,
    const std::optional<std::set<std::string>>& known, const std::set<std::string>& defaults)
{
    if (!saved)
        return defaults;
    const std::set<std::string>& knownIDs = known ? *known : targetIDsBefore105();
    std::set<std::string> result = *saved;
    for (const std::string& id : defaults) {
        if (!knownIDs.contains(id))
            result.insert(id);
    }
    return result;
}

} // namespace vexo::EngineCatalog
