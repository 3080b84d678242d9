// Where a Linux desktop keeps what each target cleans: the XDG cache folder,
// the browsers' and editors' folders under ~/.config and their copies inside
// Flatpak and Snap applications' folders, Steam's data folder, the package
// managers' downloads and the system's crash and temporary folders; games'
// places join its rows from GameLocations.cpp. Beside the catalog's own
// patterns, never instead of them. The Trash's freedesktop folder is not
// listed here: it comes from the platform's TrashLocation, which the status
// Trash size shares.
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/catalog/EnginePathPattern.h"
#include "core/engine/catalog/GameLocations.h"
#include "core/engine/catalog/LinuxTableParts.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <fnmatch.h>

namespace vexo::EngineCatalog {
namespace {

// Chromium browsers by their folder under ~/.config, which is also their
// folder under ~/.cache (the browser derives its cache folder from its
// profile's place). Arc, Dia, QQ Browser and Helium have no Linux build.
// Every release channel has a folder of its own.
constexpr std::array<std::string_view, 18> linuxChromiumBrowsers { "google-chrome", "google-chrome-beta",
    "google-chrome-unstable", "google-chrome-canary", "chromium", "microsoft-edge", "microsoft-edge-beta",
    "microsoft-edge-dev", "BraveSoftware/Brave-Browser", "BraveSoftware/Brave-Browser-Beta",
    "BraveSoftware/Brave-Browser-Nightly", "vivaldi", "vivaldi-snapshot", "yandex-browser", "yandex-browser-beta",
    "opera", "opera-beta", "opera-developer" };

} // namespace

// Sandboxed applications see folders of their own: a Flatpak its XDG folders
// in ~/.var/app/<id> (cache, config, data) and, for programs that build their
// paths from the home, the same names under ~/.var/app/<id> as in a home; a
// Snap its per-revision home ~/snap/<name>/<revision> and the shared
// ~/snap/<name>/common. A browser's or editor's cache there has the shape it
// has in the home.
std::vector<std::string> withSandboxedCopies(std::vector<std::string> paths)
{
    struct Shape {
        std::string_view home;
        std::array<std::string_view, 3> sandboxed;
    };
    constexpr std::array<Shape, 3> shapes { {
        { ".cache/", { ".var/app/*/cache/", ".var/app/*/.cache/", "snap/*/*/.cache/" } },
        { ".config/", { ".var/app/*/config/", ".var/app/*/.config/", "snap/*/*/.config/" } },
        { ".local/share/", { ".var/app/*/data/", ".var/app/*/.local/share/", "snap/*/*/.local/share/" } },
    } };
    const std::size_t inHome = paths.size();
    for (std::size_t k = 0; k < inHome; ++k) {
        const std::string path = paths[k];
        for (const Shape& shape : shapes) {
            if (!path.starts_with(shape.home))
                continue;
            for (std::string_view base : shape.sandboxed)
                paths.push_back(std::string(base) + path.substr(shape.home.size()));
        }
    }
    return paths;
}

namespace {

std::vector<std::string> chromiumWebCaches()
{
    std::vector<std::string> paths;
    for (std::string_view browser : linuxChromiumBrowsers)
        paths.push_back(".cache/" + std::string(browser));
    return withSandboxedCopies(std::move(paths));
}

// The same cache names as on the Mac, under ~/.config. Crash dumps that were
// already sent are in "Crash Reports/completed" here, not "Crashpad/completed".
// Ubuntu's Chromium Snap keeps its profile in the Snap's shared folder (its
// CHROME_CONFIG_HOME), ~/snap/chromium/common/chromium, rather than in a
// revision's .config.
std::vector<std::string> chromiumEngineCaches()
{
    constexpr std::array<std::string_view, 7> profileCaches { "Code Cache", "GPUCache", "DawnCache",
        "DawnGraphiteCache", "DawnWebGPUCache", "GraphiteDawnCache", "GrShaderCache" };
    constexpr std::array<std::string_view, 7> browserCaches { "GrShaderCache", "ShaderCache", "GraphiteDawnCache",
        "GPUPersistentCache", "component_crx_cache", "extensions_crx_cache", "Crash Reports/completed" };
    const auto add = [&](std::vector<std::string>& paths, const std::string& base) {
        for (std::string_view name : profileCaches)
            paths.push_back(base + "/*/" + std::string(name));
        for (std::string_view name : browserCaches)
            paths.push_back(base + "/" + std::string(name));
    };
    std::vector<std::string> paths;
    for (std::string_view browser : linuxChromiumBrowsers)
        add(paths, ".config/" + std::string(browser));
    paths = withSandboxedCopies(std::move(paths));
    add(paths, "snap/chromium/common/chromium");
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
    // VS Code's channels and builds: Insiders, the open-source build's "Code -
    // OSS", VSCodium.
    constexpr std::array<std::string_view, 8> editors { "Code", "Code - Insiders", "Code - OSS", "VSCodium",
        "VSCodium - Insiders", "Cursor", "Windsurf", "Antigravity" };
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
    // OBS's browser sources run a Chromium engine of their own; its cookies
    // beside these caches stay.
    for (std::string_view name : { "Cache", "Code Cache", "GPUCache" })
        paths.push_back(".config/obs-studio/plugin_config/obs-browser/" + std::string(name));
    return withSandboxedCopies(std::move(paths));
}

// Steam's web view's folder, config/htmlcache, holds the store's cookies and
// logins beside its caches: only the caches are taken. config/avatarcache
// holds the friends' pictures it downloads.
std::vector<std::string> gameCaches()
{
    constexpr std::array<std::string_view, 12> steamCaches { "appcache", "depotcache", "logs", "steamapps/shadercache",
        "config/htmlcache/Cache", "config/htmlcache/Code Cache", "config/htmlcache/GPUCache",
        "config/htmlcache/DawnCache", "config/htmlcache/GrShaderCache", "config/htmlcache/Default/Cache",
        "config/htmlcache/Default/Code Cache", "config/avatarcache" };
    std::vector<std::string> paths;
    for (const std::string& folder : steamFolders()) {
        for (std::string_view name : steamCaches)
            paths.push_back(folder + "/" + std::string(name));
    }
    for (std::string_view name : { "webcache", "webcache2", "logs", "crash-reports" })
        paths.push_back(".minecraft/" + std::string(name));
    // Telegram's downloaded media and its other cache, per account
    // ("user_data", "user_data#2", ...); the account's keys beside them stay.
    std::vector<std::string> telegram;
    for (std::string_view name : { "cache", "media_cache" })
        telegram.push_back(".local/share/TelegramDesktop/tdata/user_data*/" + std::string(name));
    for (std::string& path : withSandboxedCopies(std::move(telegram)))
        paths.push_back(std::move(path));
    return paths;
}

// The web caches of a Chromium program's folder, and the same in each of an
// Electron app's partitions (the sessions Ferdium and teams-for-linux keep
// for each service or account), whose own data beside them stays.
std::vector<std::string> chromiumAppCacheFolders()
{
    constexpr std::array<std::string_view, 9> names { "Cache", "Code Cache", "GPUCache", "DawnCache",
        "DawnGraphiteCache", "DawnWebGPUCache", "GraphiteDawnCache", "GrShaderCache", "ShaderCache" };
    std::vector<std::string> folders(names.begin(), names.end());
    for (std::string_view name : names)
        folders.push_back("Partitions/*/" + std::string(name));
    return folders;
}

// nvm's downloads of Node.js; conda's and mamba's downloaded and unpacked
// packages (pkgs only: the environments and the base installation stay);
// minikube's downloaded images and binaries; TeX Live's per-user font
// caches; Ansible's temporary files. TeX Live names its per-user folder by
// its release year, and a wildcard never matches a hidden name, so the years
// are written out (older Debian releases used ~/.texmf-var).
std::vector<std::string> developerToolCaches()
{
    std::vector<std::string> paths { ".nvm/.cache" };
    for (std::string_view conda : { "miniconda3", "anaconda3", "miniforge3", "mambaforge", "micromamba", ".conda" })
        paths.push_back(std::string(conda) + "/pkgs");
    paths.emplace_back(".minikube/cache");
    std::vector<std::string> texmfVars { ".texmf-var" };
    for (int year = 2008; year <= 2040; ++year)
        texmfVars.push_back(".texlive" + std::to_string(year) + "/texmf-var");
    for (const std::string& folder : texmfVars) {
        paths.push_back(folder + "/luatex-cache");
        paths.push_back(folder + "/fonts/pk");
    }
    paths.emplace_back(".ansible/tmp");
    return paths;
}

// Adds each row's places to the table's row of the same target.
void addPlaces(std::vector<LinuxLocations>& table, const std::vector<LinuxLocations>& rows)
{
    const auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    for (const LinuxLocations& row : rows) {
        auto place = std::find_if(
            table.begin(), table.end(), [&row](const LinuxLocations& entry) { return entry.targetID == row.targetID; });
        if (place == table.end()) {
            table.push_back(row);
            continue;
        }
        append(place->homePaths, row.homePaths);
        append(place->absolutePaths, row.absolutePaths);
        append(place->keptNames, row.keptNames);
        append(place->fileItems, row.fileItems);
        append(place->chromiumFolders, row.chromiumFolders);
        append(place->layoutFolders, row.layoutFolders);
        append(place->programFolders, row.programFolders);
        place->keepsRecoveryData = place->keepsRecoveryData || row.keepsRecoveryData;
    }
}

std::vector<LinuxLocations> makeTable()
{
    // Firefox's and Thunderbird's crash reports, in the home and where their
    // Flatpaks and Snaps keep their profiles.
    std::vector<std::string> mozillaCrashReports;
    for (std::string_view base : { "", ".var/app/*/", "snap/*/*/" }) {
        for (std::string_view program : { ".mozilla/firefox", ".thunderbird" }) {
            for (std::string_view name : { "pending", "submitted" })
                mozillaCrashReports.push_back(
                    std::string(base) + std::string(program) + "/Crash Reports/" + std::string(name));
            // Each profile's dumps of its crashed content processes.
            mozillaCrashReports.push_back(std::string(base) + std::string(program) + "/*/minidumps");
        }
    }
    std::vector<std::string> crashReports
        = withSandboxedCopies({ ".config/obs-studio/crashes", ".config/GIMP/*/CrashLog" });
    crashReports.insert(crashReports.end(), mozillaCrashReports.begin(), mozillaCrashReports.end());

    std::vector<std::string> logs
        = withSandboxedCopies({ ".config/obs-studio/logs", ".config/obs-studio/profiler_data" });
    logs.emplace_back(".npm/_logs");
    // Editing, meeting, colour-calibration, container and virtual machine
    // programs' own log folders; Zoom's Flatpak keeps ~/.zoom in its folder.
    for (const char* folder : { ".local/share/DaVinciResolve/logs", ".zoom/logs", ".var/app/us.zoom.Zoom/.zoom/logs",
             ".local/share/DisplayCAL/logs", ".minikube/logs", ".docker/desktop/log", ".local/share/rstudio/log" })
        logs.emplace_back(folder);

    std::vector<LinuxLocations> table {
        // ~/.thumbnails is where desktops kept thumbnails before ~/.cache,
        // and ~/.fontconfig where fontconfig kept its cache files; NVIDIA's
        // driver keeps its compiled shaders and CUDA its compiled kernels in ~/.nv.
        { "user-caches", { ".cache", ".thumbnails", ".nv/GLCache", ".nv/ComputeCache" }, {}, {},
            { { ".fontconfig", { "*.cache-*" } } }, {} },
        // The X server started by the session writes its logs in xorg, the
        // session its errors in the home, SDDM the session's output in its
        // folder; programs their logs in XDG's state folder, Gradle's daemons
        // in theirs, Electron apps in their folder when it holds logs alone;
        // Krita its log in its data folder (native and Flatpak), VirtualBox
        // its own and each machine's, MATLAB its Java machine's in the home.
        { "user-logs", logs, {}, {},
            {
                { ".local/share/xorg", { "*.log", "*.log.old" } },
                { "", { ".xsession-errors", ".xsession-errors.old", "java.log.[0-9]*" } },
                { ".local/share/sddm", logNames() },
                { ".local/state/*", logNames() },
                { ".gradle/daemon/*", logNames() },
                { ".local/share", { "krita.log" } },
                { ".var/app/org.kde.krita/data", { "krita.log" } },
                { ".config/VirtualBox", { "*.log", "*.log.[0-9]*" } },
                { "VirtualBox VMs/*/Logs", { "*.log", "*.log.[0-9]*" } },
            },
            { { { "logs" }, false, true } } },
        { "homebrew-cache", { ".cache/Homebrew", ".cache/Homebrew/downloads" }, {}, {}, {}, {} },
        // The packages npx fetched to run them once.
        { "npm-cache", { ".npm/_npx" }, {}, {}, {}, {} },
        // Yarn 1 caches under XDG; Yarn 2 and later in its global folder.
        { "yarn-cache", { ".cache/yarn", ".yarn/berry/cache" }, {}, {}, {}, {} },
        // pnpm before version 7 kept its store in the home.
        { "pnpm-store", { ".local/share/pnpm/store", ".pnpm-store" }, {}, {}, {}, {} },
        { "pip-cache", { ".cache/pip" }, {}, {}, {}, {} },
        // The registry's index and the git dependencies' clones, fetched
        // again as the crate archives are.
        { "cargo-cache", { ".cargo/registry/index", ".cargo/git/db" }, {}, {}, {}, {} },
        { "go-build-cache", { ".cache/go-build" }, {}, {}, {}, {} },
        // The Gradle versions the wrapper downloaded.
        { "gradle-cache", { ".gradle/wrapper/dists" }, {}, {}, {}, {} },
        { "chromium-caches", chromiumWebCaches(), {}, {}, {}, {} },
        { "firefox-cache", withSandboxedCopies({ ".cache/mozilla/firefox" }), {}, {}, {}, {} },
        // Crash dumps of Chromium and Electron programs, written and sent or
        // waiting to be; Firefox's, OBS's and GIMP's, and the Java machine's
        // and MATLAB's reports of their own crashes in the home.
        { "diagnostic-reports", crashReports, {}, {},
            { { "", { "hs_err_pid*.log", "java_error_in_*.log", "matlab_crash_dump.[0-9]*" } } },
            { { { "Crashpad/completed", "Crashpad/pending", "Crash Reports/completed", "Crash Reports/pending",
                    "Crash Reports/submitted" },
                false } } },
        // Flatpak and Snap applications' own cache folders; their data,
        // config and .local folders beside them are never taken. A Flatpak's
        // cache/tmp is the application's temporary folder: in use while it
        // runs, its old items offered once it has ended.
        { "app-container-caches", { ".var/app/*/cache", ".var/app/*/.cache", "snap/*/*/.cache" }, {}, { "tmp" }, {},
            {} },
        { "browser-engine-caches", chromiumEngineCaches(), {}, {}, {}, {} },
        // Beside the listed apps, every Chromium-based one by its folders.
        { "desktop-app-web-caches", desktopAppWebCaches(), {}, {}, {}, { { chromiumAppCacheFolders(), true } } },
        { "game-media-caches", gameCaches(), {}, {}, {}, {} },
        // Jupyter's connection files of kernels and servers no longer running.
        { "developer-tool-caches", developerToolCaches(), {}, {},
            { { ".local/share/jupyter/runtime",
                { "kernel-*.json", "jpserver-*.json", "jpserver-*-open.html", "nbserver-*.json",
                    "nbserver-*-open.html" },
                true } },
            {} },
        // The package managers' downloaded packages; their lock files,
        // metadata and folders stay.
        { "system-caches", {}, {}, {},
            {
                { "/var/cache/apt/archives", { "*.deb" } },
                { "/var/cache/apt/archives/partial", { "*" } },
                { "/var/cache/dnf/*/packages", { "*.rpm" } },
                { "/var/cache/libdnf5/*/packages", { "*.rpm" } },
                { "/var/cache/pacman/pkg", { "*.pkg.tar*" } },
            },
            {} },
        // apport's reports and systemd-coredump's core files.
        { "system-diagnostic-reports", {}, { "/var/crash", "/var/lib/systemd/coredump" }, {}, {}, {} },
        // Running services keep private folders here (systemd's PrivateTmp,
        // snapd's), and the X server and the session their sockets and lock
        // files: old as they may be, they are in use.
        { "temporary-files", {}, { "/var/tmp", "/tmp" },
            { "systemd-private-*", "snap-private-tmp", ".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix",
                ".Test-unix", ".X[0-9]*-lock" },
            {}, {}, true },
    };
    for (const auto& places : { gamePlaces(), emulatorAndLauncherPlaces(), mediaProgramPlaces() })
        addPlaces(table, places);
    return table;
}

// Reasons are whole sentences: the scan shows them as they are.
std::vector<KeptCacheData> makeKeptCacheData()
{
    const std::string words = "The input method's learned words and phrases: they cannot be downloaded again.";
    const std::string models
        = "Downloaded models and data sets: many gigabytes, fetched again only by the program that uses them.";
    const std::string renvCache = "The R packages renv's projects link to: removing them breaks every project until "
                                  "it is restored from the network.";
    return {
        { "ibus/libpinyin", words },
        { "ibus/libzhuyin", words },
        { "sessions", "Saved desktop sessions: the windows and programs the session restores at login." },
        { "keepassxc", "The password manager's state: its recent databases and key files." },
        { "JetBrains/*/LocalHistory", "The IDE's local history: earlier versions of your files, kept nowhere else." },
        { "Google/AndroidStudio*/LocalHistory",
            "The IDE's local history: earlier versions of your files, kept nowhere else." },
        { "pypoetry/virtualenvs", "Poetry's virtual environments, with the packages installed in them." },
        { "R/renv/cache", renvCache },
        { "huggingface", models },
        { "torch", models },
        { "lm-studio", models },
        // Speech, image and text models that libraries download on first use.
        { "whisper", models },
        { "clip", models },
        { "gpt4all", models },
        { "nomic.ai", models },
        { "sentence_transformers", models },
        { "sentence-transformers", models },
        { "ollama", models },
        { "llama.cpp", models },
        { "modelscope", models },
        { "fastembed", models },
        { "chroma", models },
        { "vosk", models },
        { "suno", models },
        { "kagglehub", models },
        { "obexd", "Files received over Bluetooth, which are stored here until you move them." },
        // Kept by name, matched where a scan meets them.
        { "inkscape/automatic-save-*", "Automatic saves of drawings." },
    };
}

// A row whose last component holds "*" names what it keeps rather than a
// place to look for (see KeptCacheNames).
bool isKeptByName(const std::string& path)
{
    return pathtext::lastComponent(path).find('*') != std::string::npos;
}

// The folders of a row that keeps by name, in each cache folder.
void addKeptNames(
    const KeptCacheData& data, const std::vector<std::string>& cacheFolders, std::vector<KeptCacheNames>& kept)
{
    const std::size_t slash = data.path.rfind('/');
    const std::string folderPattern = slash == std::string::npos ? std::string() : data.path.substr(0, slash);
    const std::string names = pathtext::lastComponent(data.path);
    for (const std::string& cacheFolder : cacheFolders) {
        const std::vector<std::string> folders = folderPattern.empty()
            ? std::vector<std::string> { cacheFolder }
            : EnginePathPattern::expand(folderPattern, cacheFolder, EnginePathPattern::LetterCase::ignored);
        for (const std::string& folder : folders)
            kept.push_back({ folder, names, data.reason });
    }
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

const std::vector<std::string>& logNames()
{
    static const std::vector<std::string> names { "*.log", "*.log.old", "*.log.[0-9]" };
    return names;
}

const std::vector<KeptCacheData>& linuxKeptCacheData()
{
    static const std::vector<KeptCacheData> kept = makeKeptCacheData();
    return kept;
}

KeptCachePlaces keptCachePlaces(
    const std::string& home, const std::string& cacheHome, const TerraformSettings& terraform)
{
    const std::string homeFolder = resolvedHome(home);
    std::vector<std::string> cacheFolders { EngineGuard::normalise(userCacheFolder(home, cacheHome)) };
    for (const std::string& pattern : linuxLocations("app-container-caches").homePaths) {
        for (std::string& folder : EnginePathPattern::expand(pattern, homeFolder))
            cacheFolders.push_back(std::move(folder));
    }
    KeptCachePlaces places;
    for (std::string& plugins : namedTerraformPluginCaches(homeFolder, terraform, cacheFolders))
        places.paths.push_back({ std::move(plugins), std::string(terraformPluginCacheReason) });
    places.cacheFolders = cacheFolders;
    for (const KeptCacheData& data : linuxKeptCacheData()) {
        if (isKeptByName(data.path)) {
            addKeptNames(data, cacheFolders, places.names);
            continue;
        }
        for (const std::string& folder : cacheFolders) {
            // Compared without regard to letter case, like every path the scan
            // compares: "jetbrains" holds the same local history as "JetBrains".
            for (std::string& path :
                EnginePathPattern::expand(data.path, folder, EnginePathPattern::LetterCase::ignored))
                places.paths.push_back({ std::move(path), data.reason });
        }
    }
    return places;
}

std::optional<std::string> flatpakOfTemporaryFolder(const std::string& path, const std::string& home)
{
    const std::string applications = home + "/.var/app/";
    if (!path.starts_with(applications))
        return std::nullopt;
    const std::string_view rest = std::string_view(path).substr(applications.size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    const std::string_view inside = rest.substr(slash);
    if (inside != "/cache/tmp" && inside != "/.cache/tmp")
        return std::nullopt;
    return std::string(rest.substr(0, slash));
}

bool hasLocationOnThisSystem(const EngineTarget& target)
{
    const LinuxLocations& places = linuxLocations(target.id);
    if (!places.homePaths.empty() || !places.absolutePaths.empty() || !places.fileItems.empty()
        || !places.chromiumFolders.empty() || !places.layoutFolders.empty() || !places.programFolders.empty()
        || target.id == "trash")
        return true;
    const auto hasOwnPlace = [](const std::vector<std::string>& patterns) {
        return std::any_of(
            patterns.begin(), patterns.end(), [](const std::string& pattern) { return !isMacOnlyPattern(pattern); });
    };
    return hasOwnPlace(target.homePaths) || hasOwnPlace(target.absolutePaths);
}

bool isNamedLocation(const std::string& relative)
{
    const auto names = [&relative](const std::vector<std::string>& patterns) {
        return std::any_of(patterns.begin(), patterns.end(), [&relative](const std::string& pattern) {
            return ::fnmatch(pattern.c_str(), relative.c_str(), FNM_PATHNAME) == 0;
        });
    };
    const auto& table = linuxLocationTable();
    const auto& targets = allTargets();
    return std::any_of(table.begin(), table.end(), [&names](const LinuxLocations& row) { return names(row.homePaths); })
        || std::any_of(
            targets.begin(), targets.end(), [&names](const EngineTarget& target) { return names(target.homePaths); });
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
