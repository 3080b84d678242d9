#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/catalog/TerraformPluginCache.h"
#include "core/engine/clean/EngineScanResult.h"
#include "core/engine/guard/EngineGuard.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Looks inside the roots of one cleanup target, decides child by child whether
// it is a candidate, measures each candidate and reports what it found and
// what it left alone. Reads the disk only; changes nothing on it.
namespace vexo::EngineScanner {

// Every measurement stops after this many entries, whoever asks for it.
inline constexpr std::int64_t maximumEntriesPerMeasurement = 400000;
// Children of one root beyond this many, in listing order, are ignored.
inline constexpr std::size_t maximumChildrenPerRoot = 2000;

// A root of another target (or another root of the same target), cleaned as
// its own item and so left alone when met as a child.
struct SeparatelyCleanedRoot {
    std::string path;
    std::string name; // that target's display name

    bool operator==(const SeparatelyCleanedRoot&) const = default;
};

// The size of one file tree.
struct DiskUsage {
    std::int64_t bytes = 0; // summed size of the counted files, by the size rule
    std::int64_t files = 0; // regular files counted (1 for a single item that is not a folder)
    bool isDirectory = false;
    std::optional<std::chrono::system_clock::time_point> modifiedAt;
    // Latest use of the item or anything inside it. Folders contribute their
    // modification time only: reading a folder moves its access time, so a
    // scan would otherwise make everything it looked at seem freshly used.
    std::optional<std::chrono::system_clock::time_point> lastUsedAt;
    bool containsSpecialFiles = false; // a socket, pipe or device inside (or the item is one)
    // A mount point inside (or the item is one); nothing below it is counted.
    bool containsMountPoint = false;
    // A regular file or folder whose name noteEntry picked out lies inside (or
    // the item is such a file).
    bool containsNotedEntry = false;
    bool wasTruncated = false; // stopped at the entry cap or because onStep said stop

    bool operator==(const DiskUsage&) const = default;
};

// What one measuring thread reports. `usage` is absent when the scan gave up
// waiting (a Stop or a stall).
struct Measurement {
    std::optional<DiskUsage> usage;
    std::int64_t visitedFiles = 0;
    std::int64_t unreadable = 0;
    bool wasCancelled = false;
};

// The one size measurement of a file tree. Walks `of` without following links
// and reads nothing but file-system metadata. `visitedFiles` and `unreadable`
// belong to the caller and are only ever increased. With `reclaimableOnly` a
// file that shares its blocks (two or more hard links, or a clone) counts 0,
// because removing it frees nothing; otherwise every file counts its allocated
// size in full. Nothing below a mount point is counted. `onStep` is called
// once per entry; false stops the walk, which is then reported as truncated.
// `noteEntry`, when given, is asked about the name of every regular file and
// folder inside.
using EntryNoter = std::function<bool(std::string_view name, bool isDirectory)>;
DiskUsage diskUsage(const std::string& of, std::int64_t maximumEntries, std::int64_t& visitedFiles,
    std::int64_t& unreadable, bool reclaimableOnly, const std::function<bool()>& onStep = {},
    const EntryNoter& noteEntry = {});

// How the scan measures a child and how long it waits for the measuring
// thread. The defaults are the program's; tests shrink them.
struct MeasureSettings {
    std::chrono::milliseconds slice { 200 }; // the waiting scan looks at Stop and the clock this often
    std::chrono::milliseconds stallLimit { 15000 }; // no step for longer than this: the child is abandoned
    std::int64_t maximumEntries = maximumEntriesPerMeasurement;
    // Children measured at the same time, each on its own thread; 0: one per
    // usable processor, at most 8. Results are taken in listing order either way.
    int parallelMeasurements = 0;
    // Run on the measuring thread at every step before it reports progress; a
    // test hook for simulating a slow or stuck walk. Copied into the thread.
    std::function<void()> beforeStep;
};

// Measures one item (reclaimable sizes, the usual entry cap) on a thread of its
// own while the caller waits in slices, so a Stop is noticed within a slice and
// a walk that stops making progress is abandoned. An abandoned thread finishes
// on its own at its next step.
Measurement measure(
    const std::string& path, const std::function<bool()>& isCancelled, const MeasureSettings& settings = {});

// Scans one target. `separatelyCleaned` absent builds the list from every
// other catalog target that needs no Full Disk Access; `now` is what minimum
// ages are measured against. `onProgress` gets each item's name and size.
// Absolute patterns are expanded from `fileSystemRoot` ("/" for the program,
// a fixture folder in tests); the Trash is the one in `dataHome` (see
// EngineTarget::roots). Inside the Trash, sockets and FIFOs are removed like
// files: what a trashed folder holds serves no running program; a link the
// user trashed is an item measured as the link itself. Items whose names the system keeps in the
// target's folders are left alone as in use; so is, for a target with a
// minimum age, an item that could not be read completely, since its last use
// cannot be known. A Flatpak application's temporary folder is in use only
// while a process of that application runs (the process table is read under
// `fileSystemRoot`); otherwise its items are held to the temporary files'
// age. A program's runtime files
// (EngineCatalog::FileItems::staysWhileItsProcessRuns) stay while their
// process runs. User data kept in cache folders
// (EngineCatalog::keptCachePlaces, by place and by name), and recovery data
// (EngineCatalog::isRecoveryDataName) there and in the folders of a target
// that keeps it (the system's temporary folders), is never an item: a child
// that holds some is looked inside instead, its other entries offered one by
// one. So are, outside the Trash, downloaded models
// (EngineCatalog::keptModelFileReason): a folder that holds one directly is
// left alone whole, with the model's reason; and a folder shaped like a
// Terraform plugin cache (EngineCatalog::hasTerraformPluginCacheShape). An
// administrator target's items are removed only whole, so there a child that
// holds recovery data is left alone whole instead. A conda package cache that
// an environment links into (EngineCatalog::linkedCondaPackagesReason) is left
// alone as a root. Outside the Trash, a child whose walk stopped at the entry
// cap is left alone too: what lies beyond was never checked. Where a location
// has only some files as items, its other entries are passed over without a
// reason. `xdg` holds the moved data and cache folders, if any; `terraform`
// where the environment puts Terraform's plugin cache, kept like the one
// ~/.terraformrc names. Nothing fails as a whole: problems become skips or
// counts.
EngineScanResult scan(const EngineTarget& target, const EngineGuard& guard, const std::string& home,
    const std::optional<std::vector<SeparatelyCleanedRoot>>& separatelyCleaned, bool canReadAppData,
    std::chrono::system_clock::time_point now, const std::function<bool()>& isCancelled,
    const std::function<void(const std::string& name, std::int64_t byteCount)>& onProgress = {},
    const MeasureSettings& settings = {}, const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {},
    const TerraformSettings& terraform = {});

// The list a scan of `target` builds when it is given none.
std::vector<SeparatelyCleanedRoot> defaultSeparatelyCleaned(const EngineTarget& target, const std::string& home,
    const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {});

// Every catalog target's roots, expanded once (wildcard roots list folders),
// from which each target's default list is taken: a run over many targets
// reads those folders once instead of once per target.
class SeparatelyCleanedRoots {
public:
    explicit SeparatelyCleanedRoots(
        const std::string& home, const std::string& fileSystemRoot = "/", const XdgHomes& xdg = {});

    // What defaultSeparatelyCleaned(target, home, fileSystemRoot, xdg) gives.
    std::vector<SeparatelyCleanedRoot> forTarget(const EngineTarget& target) const;

private:
    struct Target {
        std::string id;
        bool needsFullDiskAccess = false;
        std::vector<SeparatelyCleanedRoot> roots;
    };
    std::vector<Target> targets_;
};

// True when the item's name, lower-cased, begins with one of the system's
// privacy-protected identifiers.
bool isPrivacyProtected(const std::string& path);

} // namespace vexo::EngineScanner
