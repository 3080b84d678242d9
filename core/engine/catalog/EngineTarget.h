#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo {

// The user's data and cache folders where $XDG_DATA_HOME and $XDG_CACHE_HOME
// move them; an empty member stands for its default under the home
// (~/.local/share, ~/.cache). Passed in, never read from the environment here.
struct XdgHomes {
    std::string dataHome;
    std::string cacheHome;
    // No cache folder is looked into: ~/.cache stands for it and is a link, or
    // someone else could change it (checkedXdgHomes).
    bool isCacheFolderLeftAlone = false;
};

// One cleanup target of the catalog: a named location the cleaner knows how to
// clean, with the path patterns that lead to it and its policy flags.
struct EngineTarget {
    // Raw values equal the enumerator names; see rawValue / categoryFromRawValue.
    enum class Category { caches, logs, trash, developer, browsers, system };
    enum class Access { user, administrator };

    std::string id;
    std::string name;
    std::string detail;
    Category category = Category::caches;
    Access access = Access::user;
    // Relative to the home folder (no leading "/"); a component may hold "*".
    std::vector<std::string> homePaths;
    // Absolute patterns (leading "/"), expanded from the file-system root.
    std::vector<std::string> absolutePaths;
    bool isSafeByDefault = false;
    // Seconds; items younger than this are left alone by the scanner.
    std::optional<double> minimumAge;
    bool needsFullDiskAccess = false;

    bool operator==(const EngineTarget&) const = default;

    // The target's root folders for a home folder, in pattern order, each path
    // once, in the engine's path form (absolute, no trailing "/"). The home is
    // resolved with realpath when it exists. Absolute patterns are expanded
    // from fileSystemRoot, which tests point at a fixture tree. The "trash"
    // target also yields the files/ folder of the freedesktop Trash in
    // `xdg.dataHome` ($XDG_DATA_HOME; empty for <home>/.local/share), where it
    // really is (links on the way resolved, as the Trash mover finds it); then
    // come the target's Linux locations (EngineCatalog::linuxLocations), less
    // any that is only a link to another of its roots. Home-relative patterns
    // under ".cache" are taken from `xdg.cacheHome` instead when it is set
    // ($XDG_CACHE_HOME; see userCacheFolder), and give nothing when
    // `xdg.isCacheFolderLeftAlone`.
    std::vector<std::string> roots(
        const std::string& home, const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {}) const;

    // The roots of which only some files are items (EngineCatalog::FileItems),
    // each with the names of those files; a subset of roots().
    std::vector<std::pair<std::string, std::vector<std::string>>> fileItemRoots(
        const std::string& home, const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {}) const;

    // The roots whose items are temporary files
    // (EngineCatalog::LayoutFolders::holdsTemporaryFiles), a subset of roots():
    // held to the age of the system's temporary files, with a document's
    // automatic saves and backup copies kept.
    std::vector<std::string> temporaryFileRoots(const std::string& home) const;

    // The roots of fileItemRoots() whose files a program keeps only while it
    // runs (EngineCatalog::FileItems::staysWhileItsProcessRuns).
    std::vector<std::string> runningProgramFileRoots(
        const std::string& home, const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {}) const;
};

std::string_view rawValue(EngineTarget::Category category);
std::string_view rawValue(EngineTarget::Access access);
// Exact, case-sensitive: "Caches" gives no category.
std::optional<EngineTarget::Category> categoryFromRawValue(std::string_view raw);
std::optional<EngineTarget::Access> accessFromRawValue(std::string_view raw);
// The English display text; it is also the lookup key for its translation.
std::string_view title(EngineTarget::Category category);

} // namespace vexo

template <> struct std::hash<vexo::EngineTarget> {
    std::size_t operator()(const vexo::EngineTarget& target) const noexcept;
};
