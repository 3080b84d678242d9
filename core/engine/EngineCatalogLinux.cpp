// Where a Linux desktop keeps what each target cleans: the XDG cache folder,
// the browsers' and editors' folders under ~/.config, Steam's data folder, and
// the system's crash and temporary folders. Beside the catalog's own patterns,
// never instead of them. The Trash's freedesktop folder is not listed here: it
// comes from the platform's TrashLocation, which the status Trash size shares.
#include "core/engine/EngineCatalog.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vexo::EngineCatalog {
namespace {

// Chromium browsers by their folder under ~/.config, which is also their
// folder under ~/.cache (the browser derives its cache folder from its
// profile's place). Arc, Dia, QQ Browser and Helium have no Linux build.
constexpr std::array<std::string_view, 9> linuxChromiumBrowsers { "google-chrome", "google-chrome-beta",
    "google-chrome-unstable", "chromium", "microsoft-edge", "BraveSoftware/Brave-Browser", "vivaldi", "yandex-browser",
    "opera" };

std::vector<std::string> chromiumWebCaches()
{
    std::vector<std::string> paths;
    for (std::string_view browser : linuxChromiumBrowsers)
        paths.push_back(".cache/" + std::string(browser));
    return paths;
}

// The same cache names as on the Mac, under ~/.config. Crash dumps that were
// already sent are in "Crash Reports/completed" here, not "Crashpad/completed".
std::vector<std::string> chromiumEngineCaches()
{
    constexpr std::array<std::string_view, 7> profileCaches { "Code Cache", "GPUCache", "DawnCache",
        "DawnGraphiteCache", "DawnWebGPUCache", "GraphiteDawnCache", "GrShaderCache" };
    constexpr std::array<std::string_view, 7> browserCaches { "GrShaderCache", "ShaderCache", "GraphiteDawnCache",
        "GPUPersistentCache", "component_crx_cache", "extensions_crx_cache", "Crash Reports/completed" };
    std::vector<std::string> paths;
    for (std::string_view browser : linuxChromiumBrowsers) {
        const std::string base = ".config/" + std::string(browser);
        for (std::string_view name : profileCaches)
            paths.push_back(base + "/*/" + std::string(name));
        for (std::string_view name : browserCaches)
            paths.push_back(base + "/" + std::string(name));
    }
    return paths;
}

// Electron apps keep their web caches in their folder under ~/.config. Only
// the apps of the catalog's list that have a Linux build: Teams, Claude,
// Qoder, CodeBuddy and Filo have none.
std::vector<std::string> desktopAppWebCaches()
{
    constexpr std::array<std::string_view, 4> apps { "Slack", "discord", "legcord", "mihomo-party" };
    constexpr std::array<std::string_view, 5> appCaches { "Cache", "Code Cache", "GPUCache", "DawnGraphiteCache",
        "DawnWebGPUCache" };
    constexpr std::array<std::string_view, 4> editors { "Code", "Cursor", "Windsurf", "Antigravity" };
    constexpr std::array<std::string_view, 6> editorCaches { "Cache", "Code Cache", "GPUCache", "CachedData",
        "CachedExtensionVSIXs", "logs" };
    std::vector<std::string> paths;
    for (std::string_view app : apps) {
        for (std::string_view name : appCaches)
            paths.push_back(".config/" + std::string(app) + "/" + std::string(name));
    }
    for (std::string_view editor : editors) {
        for (std::string_view name : editorCaches)
            paths.push_back(".config/" + std::string(editor) + "/" + std::string(name));
    }
    paths.emplace_back(".local/share/zed/node/cache");
    return paths;
}

// Steam keeps its data in ~/.local/share/Steam (Valve's package), in
// ~/.steam/debian-installation (Debian's), in ~/.steam/steam on installs that
// made it a real folder (elsewhere it is a link to one of the others, which
// roots() leaves out), and inside its Flatpak's folder. The web view's
// htmlcache is not taken: it holds the store's cookies and logins.
std::vector<std::string> gameCaches()
{
    constexpr std::array<std::string_view, 4> steamFolders { ".local/share/Steam", ".steam/debian-installation",
        ".steam/steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam" };
    constexpr std::array<std::string_view, 4> steamCaches { "appcache", "depotcache", "logs", "steamapps/shadercache" };
    std::vector<std::string> paths;
    for (std::string_view folder : steamFolders) {
        for (std::string_view name : steamCaches)
            paths.push_back(std::string(folder) + "/" + std::string(name));
    }
    for (std::string_view name : { "webcache", "webcache2", "logs", "crash-reports" })
        paths.push_back(".minecraft/" + std::string(name));
    return paths;
}

std::vector<LinuxLocations> makeTable()
{
    return {
        { "user-caches", { ".cache" }, {}, {} },
        { "homebrew-cache", { ".cache/Homebrew", ".cache/Homebrew/downloads" }, {}, {} },
        // Yarn 1 caches under XDG; Yarn 2 and later in its global folder.
        { "yarn-cache", { ".cache/yarn", ".yarn/berry/cache" }, {}, {} },
        { "pnpm-store", { ".local/share/pnpm/store" }, {}, {} },
        { "pip-cache", { ".cache/pip" }, {}, {} },
        { "go-build-cache", { ".cache/go-build" }, {}, {} },
        { "chromium-caches", chromiumWebCaches(), {}, {} },
        { "firefox-cache", { ".cache/mozilla/firefox" }, {}, {} },
        { "browser-engine-caches", chromiumEngineCaches(), {}, {} },
        { "desktop-app-web-caches", desktopAppWebCaches(), {}, {} },
        { "game-media-caches", gameCaches(), {}, {} },
        // apport's reports and systemd-coredump's core files.
        { "system-diagnostic-reports", {}, { "/var/crash", "/var/lib/systemd/coredump" }, {} },
        // Running services keep private folders here (systemd's PrivateTmp,
        // snapd's), and the X server and the session their sockets and lock
        // files: old as they may be, they are in use.
        { "temporary-files", {}, { "/var/tmp", "/tmp" },
            { "systemd-private-*", "snap-private-tmp", ".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix",
                ".Test-unix", ".X[0-9]*-lock" } },
    };
}

// Folders a Linux system does not have; a pattern under one of them never
// matches anything here.
bool isMacOnlyPattern(std::string_view pattern)
{
    constexpr std::array<std::string_view, 5> macOnlyFolders { "Library/", "Movies/", "/Library/", "/private/",
        "/System/" };
    return std::any_of(macOnlyFolders.begin(), macOnlyFolders.end(),
        [pattern](std::string_view folder) { return pattern.starts_with(folder); });
}

std::vector<EngineTarget> presentOnly(const std::vector<EngineTarget>& targets)
{
    std::vector<EngineTarget> present;
    std::copy_if(targets.begin(), targets.end(), std::back_inserter(present), hasLocationOnThisSystem);
    return present;
}

} // namespace

bool hasLocationOnThisSystem(const EngineTarget& target)
{
    const LinuxLocations& places = linuxLocations(target.id);
    if (!places.homePaths.empty() || !places.absolutePaths.empty() || target.id == "trash")
        return true;
    const auto hasOwnPlace = [](const std::vector<std::string>& patterns) {
        return std::any_of(patterns.begin(), patterns.end(),
            [](const std::string& pattern) { return !isMacOnlyPattern(pattern); });
    };
    return hasOwnPlace(target.homePaths) || hasOwnPlace(target.absolutePaths);
}

const std::vector<EngineTarget>& presentUserTargets()
{
    static const std::vector<EngineTarget> targets = presentOnly(userTargets());
    return targets;
}

const std::vector<EngineTarget>& presentAdministratorTargets()
{
    static const std::vector<EngineTarget> targets = presentOnly(administratorTargets());
    return targets;
}

const std::vector<LinuxLocations>& linuxLocationTable()
{
    static const std::vector<LinuxLocations> table = makeTable();
    return table;
}

const LinuxLocations& linuxLocations(std::string_view targetID)
{
    static const LinuxLocations none;
    const auto& table = linuxLocationTable();
    const auto row = std::find_if(
        table.begin(), table.end(), [targetID](const LinuxLocations& entry) { return entry.targetID == targetID; });
    return row == table.end() ? none : *row;
}

} // namespace vexo::EngineCatalog
