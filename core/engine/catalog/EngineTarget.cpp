#include "core/engine/catalog/EngineTarget.h"

#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/EnginePathPattern.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/format/Hashing.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TrashLocation.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <unordered_set>

namespace vexo {

namespace {

void appendExpanded(std::vector<std::string>& to, const std::vector<std::string>& patterns, const std::string& from)
{
    for (const std::string& pattern : patterns) {
        std::vector<std::string> paths = EnginePathPattern::expand(pattern, from);
        to.insert(to.end(), paths.begin(), paths.end());
    }
}

// Where home-relative and absolute patterns are expanded from. With a moved
// cache folder, the patterns under ".cache" start from there; with one left
// alone, they give nothing.
struct Bases {
    std::string home;
    std::string fileSystemRoot;
    std::string cacheFolder; // empty: ~/.cache, like every other home pattern
    bool isCacheFolderLeftAlone = false;

    Bases(const std::string& givenHome, const std::string& root, const XdgHomes& xdg)
        : home(resolvedHome(givenHome))
        , fileSystemRoot(root)
        , isCacheFolderLeftAlone(xdg.isCacheFolderLeftAlone)
    {
        // A moved folder is taken where it really is, also when ~/.cache is
        // a link to it: never through that link.
        const std::string folder = EngineGuard::normalise(userCacheFolder(givenHome, xdg.cacheHome));
        if (xdg.cacheHome.starts_with('/') && folder != EngineGuard::normalise(home + "/.cache"))
            cacheFolder = folder;
    }

    std::vector<std::string> expandHome(const std::string& pattern) const
    {
        if (isCacheFolderLeftAlone && (pattern == ".cache" || pattern.starts_with(".cache/")))
            return {};
        if (!cacheFolder.empty()) {
            if (pattern == ".cache")
                return { cacheFolder };
            if (pattern.starts_with(".cache/"))
                return EnginePathPattern::expand(pattern.substr(7), cacheFolder);
        }
        if (const std::size_t split = sandboxedFolderLength(pattern); split != 0)
            return expandInSandboxes(pattern.substr(0, split), pattern.substr(split + 1));
        return EnginePathPattern::expand(pattern, home);
    }

    // A target has hundreds of patterns inside sandboxed applications'
    // folders (~/.var/app/*/config/..., ~/snap/*/*/.cache/...): those
    // folders are listed once for all of them, and only what is there counts.
    std::vector<std::string> expandInSandboxes(const std::string& folders, const std::string& rest) const
    {
        auto [listed, isNew] = sandboxedFolders.try_emplace(folders);
        if (isNew) {
            for (std::string& folder : EnginePathPattern::expand(folders, home)) {
                const FolderListing listing = listFolder(folder, std::numeric_limits<std::size_t>::max());
                listed->second.push_back({ std::move(folder), { listing.names.begin(), listing.names.end() } });
            }
        }
        const std::string first = rest.substr(0, rest.find('/'));
        const bool isLiteral = first.find('*') == std::string::npos;
        std::vector<std::string> found;
        for (const auto& [folder, names] : listed->second) {
            if (isLiteral && !names.contains(first))
                continue;
            for (std::string& path : EnginePathPattern::expand(rest, folder)) {
                if (isRealFolder(path))
                    found.push_back(std::move(path));
            }
        }
        return found;
    }

    // The length of the pattern's first four components when they are a
    // sandboxed application's folder and more follows; else 0.
    static std::size_t sandboxedFolderLength(std::string_view pattern)
    {
        if (!pattern.starts_with(".var/app/*/") && !pattern.starts_with("snap/*/*/"))
            return 0;
        std::size_t end = 0;
        for (int component = 0; component < 4; ++component) {
            end = pattern.find('/', end + (component == 0 ? 0 : 1));
            if (end == std::string_view::npos)
                return 0;
        }
        return end;
    }

    struct SandboxedFolder {
        std::string path;
        std::unordered_set<std::string> names;
    };
    mutable std::map<std::string, std::vector<SandboxedFolder>> sandboxedFolders;

    std::vector<std::string> expandAny(const std::string& pattern) const
    {
        return pattern.starts_with('/') ? EnginePathPattern::expand(pattern, fileSystemRoot) : expandHome(pattern);
    }

    void appendHome(std::vector<std::string>& to, const std::vector<std::string>& patterns) const
    {
        for (const std::string& pattern : patterns) {
            std::vector<std::string> paths = expandHome(pattern);
            to.insert(to.end(), paths.begin(), paths.end());
        }
    }
};

// Each path once, the first in its place.
std::vector<std::string> withoutRepeats(std::vector<std::string> paths)
{
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    for (std::string& path : paths) {
        if (seen.insert(path).second)
            kept.push_back(std::move(path));
    }
    return kept;
}

// A Linux location reached through a link to another of the target's
// folders (~/.steam/steam is usually a link to Steam's real folder) is that
// folder under a second name; measured there, it would be counted twice.
std::vector<std::string> withoutLinkedRepeats(
    const std::vector<std::string>& roots, const std::vector<std::string>& linuxRoots)
{
    const std::unordered_set<std::string> all(roots.begin(), roots.end());
    const std::unordered_set<std::string> fromLinuxTable(linuxRoots.begin(), linuxRoots.end());
    std::vector<std::string> kept;
    for (const std::string& root : roots) {
        if (fromLinuxTable.contains(root)) {
            // Also for a folder not made yet: where it would be.
            const std::string real = EngineGuard::normalise(resolvedLocation(root));
            if (real != root && all.contains(real))
                continue;
        }
        kept.push_back(root);
    }
    return kept;
}

} // namespace

std::vector<std::string> EngineTarget::roots(
    const std::string& home, const std::string& fileSystemRoot, const XdgHomes& xdg) const
{
    const Bases bases(home, fileSystemRoot, xdg);
    std::vector<std::string> expanded;
    bases.appendHome(expanded, homePaths);
    appendExpanded(expanded, absolutePaths, fileSystemRoot);
    // On Linux the desktop's Trash is the freedesktop one, beside ~/.Trash.
    // It is emptied where removals put items: a linked ~/.local (or data
    // folder) is followed here, as the Trash mover follows it, rather than
    // every item in it being refused for the link on its way.
    if (id == "trash") {
        const std::string trash
            = EngineGuard::normalise(resolvedLocation(freedesktopTrashFolder(bases.home, xdg.dataHome)));
        expanded.push_back(EnginePathPattern::expand("files", trash).front());
    }

    const EngineCatalog::LinuxLocations& places = EngineCatalog::linuxLocations(id);
    std::vector<std::string> linuxRoots;
    bases.appendHome(linuxRoots, places.homePaths);
    appendExpanded(linuxRoots, places.absolutePaths, fileSystemRoot);
    for (const EngineCatalog::FileItems& files : places.fileItems) {
        std::vector<std::string> folders = bases.expandAny(files.folder);
        linuxRoots.insert(linuxRoots.end(), folders.begin(), folders.end());
    }
    std::vector<std::string> chromium = EngineCatalog::chromiumFolderRoots(places.chromiumFolders, bases.home);
    linuxRoots.insert(linuxRoots.end(), chromium.begin(), chromium.end());
    std::vector<std::string> laidOut = EngineCatalog::layoutFolderRoots(places.layoutFolders, bases.home);
    linuxRoots.insert(linuxRoots.end(), laidOut.begin(), laidOut.end());
    std::vector<std::string> programs = EngineCatalog::programFolderRoots(
        places.programFolders, [&bases](const std::string& pattern) { return bases.expandHome(pattern); });
    linuxRoots.insert(linuxRoots.end(), programs.begin(), programs.end());
    if (linuxRoots.empty())
        return withoutRepeats(std::move(expanded));
    expanded.insert(expanded.end(), linuxRoots.begin(), linuxRoots.end());
    return withoutLinkedRepeats(withoutRepeats(std::move(expanded)), linuxRoots);
}

std::vector<std::pair<std::string, std::vector<std::string>>> EngineTarget::fileItemRoots(
    const std::string& home, const std::string& fileSystemRoot, const XdgHomes& xdg) const
{
    const Bases bases(home, fileSystemRoot, xdg);
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const EngineCatalog::FileItems& files : EngineCatalog::linuxLocations(id).fileItems) {
        for (std::string& folder : bases.expandAny(files.folder)) {
            // Rows of one folder (the home's session and game logs) give it
            // every name they list.
            const auto same = std::find_if(
                found.begin(), found.end(), [&folder](const auto& entry) { return entry.first == folder; });
            if (same == found.end())
                found.emplace_back(std::move(folder), files.names);
            else
                same->second.insert(same->second.end(), files.names.begin(), files.names.end());
        }
    }
    return found;
}

std::vector<std::string> EngineTarget::temporaryFileRoots(const std::string& home) const
{
    return EngineCatalog::layoutFolderRoots(EngineCatalog::linuxLocations(id).layoutFolders, resolvedHome(home), true);
}

std::vector<std::string> EngineTarget::runningProgramFileRoots(
    const std::string& home, const std::string& fileSystemRoot, const XdgHomes& xdg) const
{
    const Bases bases(home, fileSystemRoot, xdg);
    std::vector<std::string> found;
    for (const EngineCatalog::FileItems& files : EngineCatalog::linuxLocations(id).fileItems) {
        if (!files.staysWhileItsProcessRuns)
            continue;
        for (std::string& folder : bases.expandAny(files.folder))
            found.push_back(std::move(folder));
    }
    return found;
}

std::string_view rawValue(EngineTarget::Category category)
{
    switch (category) {
    case EngineTarget::Category::caches:
        return "caches";
    case EngineTarget::Category::logs:
        return "logs";
    case EngineTarget::Category::trash:
        return "trash";
    case EngineTarget::Category::developer:
        return "developer";
    case EngineTarget::Category::browsers:
        return "browsers";
    case EngineTarget::Category::system:
        return "system";
    }
    return {};
}

std::string_view rawValue(EngineTarget::Access access)
{
    switch (access) {
    case EngineTarget::Access::user:
        return "user";
    case EngineTarget::Access::administrator:
        return "administrator";
    }
    return {};
}

std::optional<EngineTarget::Category> categoryFromRawValue(std::string_view raw)
{
    using Category = EngineTarget::Category;
    for (Category category : { Category::caches, Category::logs, Category::trash, Category::developer,
             Category::browsers, Category::system }) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

std::optional<EngineTarget::Access> accessFromRawValue(std::string_view raw)
{
    for (EngineTarget::Access access : { EngineTarget::Access::user, EngineTarget::Access::administrator }) {
        if (rawValue(access) == raw)
            return access;
    }
    return std::nullopt;
}

std::string_view title(EngineTarget::Category category)
{
    switch (category) {
    case EngineTarget::Category::caches:
        return "Caches";
    case EngineTarget::Category::logs:
        return "Logs";
    case EngineTarget::Category::trash:
        return "Trash";
    case EngineTarget::Category::developer:
        return "Developer";
    case EngineTarget::Category::browsers:
        return "Browsers";
    case EngineTarget::Category::system:
        return "System";
    }
    return {};
}

} // namespace vexo

std::size_t std::hash<vexo::EngineTarget>::operator()(const vexo::EngineTarget& target) const noexcept
{
    return vexo::hashValues(target.id, target.name, target.detail, target.category, target.access, target.homePaths,
        target.absolutePaths, target.isSafeByDefault, target.minimumAge, target.needsFullDiskAccess);
}
