#pragma once

#include "core/engine/catalog/EngineTarget.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The fixed list of cleanup targets. Every value is built once, on first use,
// by a thread-safe static initialiser and never changes afterwards, so any
// thread may read it. Target ids are stored in the user's settings: never
// rename one.
namespace vexo::EngineCatalog {

// The 22 literal user targets followed by extendedUserTargets(): 30 targets.
const std::vector<EngineTarget>& userTargets();
// The 8 user targets added after the first 22.
const std::vector<EngineTarget>& extendedUserTargets();
// The 5 targets removed only through the administrator step.
const std::vector<EngineTarget>& administratorTargets();
// userTargets() followed by administratorTargets(): the whole catalog, 35
// targets in the order the program walks it.
const std::vector<EngineTarget>& allTargets();

// The 26 ids that existed before the extended targets; stands for the known
// ids when no list of known ids was ever saved.
const std::set<std::string>& targetIDsBefore105();

// Home-relative patterns of "developer-tool-caches" (50).
const std::vector<std::string>& developerCachePaths();
// Generated home-relative patterns of "browser-engine-caches" (183).
const std::vector<std::string>& chromiumCachePaths();
// Generated home-relative patterns of "desktop-app-web-caches" (75).
const std::vector<std::string>& desktopAppCachePaths();

// A folder whose items are only the regular files it holds with one of
// `names` (fnmatch patterns): the folder, its other files and its subfolders
// stay. `folder` is absolute when it begins with "/", else home-relative.
struct FileItems {
    std::string folder;
    std::vector<std::string> names;
};

// Where a Linux desktop keeps what one target cleans, beside the target's own
// patterns; EngineTarget::roots() returns both. User targets get home-relative
// patterns only, administrator targets absolute ones only. A home-relative
// pattern under ".cache" follows a moved cache folder ($XDG_CACHE_HOME).
struct LinuxLocations {
    std::string targetID;
    std::vector<std::string> homePaths;
    std::vector<std::string> absolutePaths;
    // Names (fnmatch patterns) of items directly inside the target's folders
    // that the system keeps for running services and sessions: a scan never
    // offers them, whatever their age.
    std::vector<std::string> keptNames;
    // Folders of which only some files are items; they are roots too.
    std::vector<FileItems> fileItems;
};

// The Linux table in catalog order: one row per target that has a place on
// Linux (16 rows); a target without a row has none.
const std::vector<LinuxLocations>& linuxLocationTable();
// The row of `targetID`, or an empty record for a target without one.
const LinuxLocations& linuxLocations(std::string_view targetID);

// What some programs keep in a cache folder that is not a cache: the user
// cannot get it back, so no target ever offers it or a folder that holds it.
// `path` is relative to a cache folder (a component may hold "*"); `reason`
// is the text a scan gives for leaving it alone.
struct KeptCacheData {
    std::string path;
    std::string reason;
};
const std::vector<KeptCacheData>& linuxKeptCacheData();

// Every place of linuxKeptCacheData() in the user's cache folder (`cacheHome`,
// or ~/.cache when it is empty) and in sandboxed applications' cache folders,
// as real paths in the engine's form, each with its reason.
std::vector<KeptCacheData> keptCachePaths(const std::string& home, const std::string& cacheHome = {});

// Whether the target has a place on this system: a row in the Linux table,
// the Trash (the platform gives its freedesktop folder), or one of its own
// patterns outside the folders only macOS has (~/Library, ~/Movies, /Library,
// /private, /System). A target without one is not offered, run or counted,
// but its id stays in a saved selection, so the settings file keeps its
// meaning.
bool hasLocationOnThisSystem(const EngineTarget& target);
// userTargets() and administratorTargets() less the targets without a place
// on this system, in the same order.
const std::vector<EngineTarget>& presentUserTargets();
const std::vector<EngineTarget>& presentAdministratorTargets();

// The fresh selection: every safe-by-default target except "trash" (32 ids).
std::set<std::string> defaultEnabledTargetIDs();

// Adds to a stored selection the default targets that are new since it was
// stored, and nothing else. No stored selection gives the defaults; no known
// list means targetIDsBefore105(). Ids the catalog no longer has are kept.
std::set<std::string> migratedSelection(const std::optional<std::set<std::string>>& saved,
    const std::optional<std::set<std::string>>& known, const std::set<std::string>& defaults);

} // namespace vexo::EngineCatalog
