#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/catalog/TerraformPluginCache.h"

#include <functional>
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
    // Files a program keeps only while it runs (Jupyter's connection files):
    // one stays while a process runs whose id its name holds
    // ("jpserver-<pid>.json") or whose command line names it.
    bool staysWhileItsProcessRuns = false;
};

// Folders that count only inside a Chromium-based program's folder: one that
// holds the program's "Local State" or a profile's "Preferences" file beside
// at least one of Chromium's disk caches in its own shape (below), in
// ~/.config (or a Flatpak's or Snap's config folder, or a Snap's shared
// folder) or one level below it.
// So an Electron app or a Chromium browser nobody listed is found by the
// layout Chromium gives it, and the folders beside these (Local Storage,
// IndexedDB, Service Worker, ...) are never taken.
struct ChromiumFolders {
    // Relative to the program's folder; a component may hold "*" (an
    // Electron app's "Partitions/*/Cache").
    std::vector<std::string> inside;
    // Only a folder shaped like one of Chromium's disk caches counts: an
    // "index" file with the data files beside it ("data_0" to "data_3", or
    // the simple cache's "index-dir"), in the folder or one directly inside it.
    bool mustBeCache = false;
    // Only a folder that holds log files and nothing else counts: "*.log"
    // and its rotated copies, or dated "*.txt" files in dated folders.
    bool mustHoldLogs = false;
};

// Folders that count only where the layout a program gives them shows what
// they are: the places are where such a folder may be, and only one of that
// layout there has roots. So a Wine prefix is found wherever a launcher put
// it, and a folder of the same name elsewhere (the user's own "Saved") stays.
struct LayoutFolders {
    enum class Layout {
        // Wine's registry files beside its C: drive: "system.reg", "user.reg"
        // and "drive_c".
        winePrefix,
        // An Unreal game's "Saved" folder: it holds the game's "Config".
        unrealSaved,
    };
    Layout layout = Layout::winePrefix;
    // Home-relative patterns.
    std::vector<std::string> places;
    // The roots, relative to a folder of that layout; each must be a real
    // folder with no link on its way.
    std::vector<std::string> inside;
    // Their items are temporary files: offered once unused for as long as
    // the system's temporary files must be, recovery data never.
    bool holdsTemporaryFiles = false;
};

// Folders named as anyone might name theirs ("logs", "cache") that count only
// inside a program's own folder, told by a file the program keeps there (its
// settings, an instance's description): the same names in a folder the user
// made or runs, or in a program's folder that lacks the file, stay.
struct ProgramFolders {
    // Home-relative; a component may hold "*".
    std::string folder;
    // Relative to the folder: it is the program's when one of these is a
    // regular file there (the last component may hold "*").
    std::vector<std::string> marks;
    // Relative to the folder (a component may hold "*"): the folders taken.
    std::vector<std::string> inside;
};

// Where a Linux desktop keeps what one target cleans, beside the target's own
// patterns; EngineTarget::roots() returns both. User targets get home-relative
// patterns only, administrator targets absolute ones only. A home-relative
// pattern under ".cache" follows a moved cache folder ($XDG_CACHE_HOME).
struct LinuxLocations {
    std::string targetID {};
    std::vector<std::string> homePaths {};
    std::vector<std::string> absolutePaths {};
    // Names (fnmatch patterns) of items directly inside the target's folders
    // that the system keeps for running services and sessions: a scan never
    // offers them, whatever their age.
    std::vector<std::string> keptNames {};
    // Folders of which only some files are items; they are roots too.
    std::vector<FileItems> fileItems {};
    // Folders of Chromium-based programs; roots too, less any another
    // pattern of the table names (a listed browser's or app's own).
    std::vector<ChromiumFolders> chromiumFolders {};
    // Programs keep their recovery data in the target's folders as they do in
    // cache folders (RecoveryData.h): a scan never offers it there either.
    bool keepsRecoveryData = false;
    // Folders known by their layout; their roots are roots too.
    std::vector<LayoutFolders> layoutFolders {};
    // Folders of programs known by a file beside them; roots too.
    std::vector<ProgramFolders> programFolders {};
};

// The Flatpak application whose temporary folder `path` is (a Flatpak's
// cache/tmp, or .cache/tmp for one that sees its folder as its home, in the
// resolved `home`); none for any other path.
std::optional<std::string> flatpakOfTemporaryFolder(const std::string& path, const std::string& home);

// The Linux table in catalog order: one row per target that has a place on
// Linux (21 rows); a target without a row has none.
const std::vector<LinuxLocations>& linuxLocationTable();
// The row of `targetID`, or an empty record for a target without one.
const LinuxLocations& linuxLocations(std::string_view targetID);

// What some programs keep in a cache folder that is not a cache: the user
// cannot get it back, so no target ever offers it or a folder that holds it.
// `path` is relative to a cache folder (a component may hold "*"); `reason`
// is the text a scan gives for leaving it alone. A path whose last component
// holds "*" keeps what is so named, files and folders alike, directly in the
// folder before it. Recovery data, kept by name anywhere in a cache folder,
// is not listed here but in RecoveryData.h.
struct KeptCacheData {
    std::string path;
    std::string reason;
};
const std::vector<KeptCacheData>& linuxKeptCacheData();

// The rows of linuxKeptCacheData() that keep by name, in one folder: what is
// named `names` (an fnmatch pattern, letter case ignored) directly in
// `folder`. Such names cannot be listed in advance, so a scan matches them as
// it meets them.
struct KeptCacheNames {
    std::string folder; // a real path in the engine's form
    std::string names;
    std::string reason;
};

// Every place of linuxKeptCacheData() in the user's cache folder (`cacheHome`,
// or ~/.cache when it is empty) and in sandboxed applications' cache folders,
// and the Terraform plugin caches the user's settings name (`terraform`,
// ~/.terraformrc), each with its reason: the places as real paths in the
// engine's form, the rows that keep by name by their folders, and the cache
// folders themselves, where recovery data is kept at any depth.
struct KeptCachePlaces {
    std::vector<KeptCacheData> paths;
    std::vector<KeptCacheNames> names;
    std::vector<std::string> cacheFolders;
};
KeptCachePlaces keptCachePlaces(
    const std::string& home, const std::string& cacheHome = {}, const TerraformSettings& terraform = {});

// Downloaded machine-learning models, recognised by their file kind (".pt",
// ".safetensors", ".gguf", ".onnx", ".ckpt", ...) or the names the programs
// that fetch them give them ("ggml-*.bin", "params_shard_*"): no target but
// the Trash offers one or the folder that holds it. The reason a scan gives
// when a file so named is such a model; any other ".bin" is one only
// `besideModelConfig`, when its folder also holds a file that
// isModelConfigName().
std::optional<std::string> keptModelFileReason(std::string_view name, bool besideModelConfig);
// Whether a file so named may be a kept model, depending on what is beside it.
bool mayBeModelFile(std::string_view name);
// Whether a file so named says a model may be near: one of a model's kinds
// or its configuration (a ".bin" alone does not).
bool suggestsModel(std::string_view name);
// Whether a file so named describes a model (Hugging Face's config.json, MLC's
// mlc-chat-config.json: a JSON file whose name holds "config", and a few
// others), which makes ".bin" files beside it the model's weights.
bool isModelConfigName(std::string_view name);

// The folders of `folders` in a (resolved) home, as the engine's paths.
std::vector<std::string> chromiumFolderRoots(const std::vector<ChromiumFolders>& folders, const std::string& home);
// The roots of `folders` in a (resolved) home, as the engine's paths; with
// `temporaryOnly`, those whose items are temporary files alone.
std::vector<std::string> layoutFolderRoots(
    const std::vector<LayoutFolders>& folders, const std::string& home, bool temporaryOnly = false);
// The folders of `programs` that are there, as real folders, where their
// program's folder holds one of its marks; `expandHome` gives the folders a
// home-relative pattern denotes.
std::vector<std::string> programFolderRoots(const std::vector<ProgramFolders>& programs,
    const std::function<std::vector<std::string>(const std::string&)>& expandHome);
// Whether a home-relative path is named by a home pattern of a target or of
// the Linux table ("*" matching within one component).
bool isNamedLocation(const std::string& relative);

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
