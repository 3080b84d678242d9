#include "core/engine/clean/EngineScanner.h"

#include "core/engine/catalog/CondaPackages.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/PrivacyProtected.h"
#include "core/engine/catalog/RecoveryData.h"
#include "core/engine/clean/KeptNameIndex.h"
#include "core/engine/clean/NamedPathIndex.h"
#include "core/engine/clean/ScannerMeasurement.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/format/Localized.h"
#include "core/platform/MountPoints.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ProcessorCount.h"
#include "core/platform/RunningProcesses.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <fnmatch.h>
#include <memory>
#include <optional>

namespace vexo::EngineScanner {

namespace {

using Clock = std::chrono::system_clock;

constexpr const char* needsFullDiskAccessText
    = "Needs Full Disk Access, so it was not looked at. Turn it on in System Settings → Privacy & Security to include "
      "these caches.";
constexpr const char* notReadableText = "Not readable by this process (Full Disk Access may be required).";
constexpr const char* privacyText = "Protected by macOS privacy settings. Reading it would make macOS ask you for "
                                    "permission, so it is left alone.";
constexpr const char* stalledText = "Stopped responding while being measured, so it was left alone.";
constexpr const char* inUseText = "In use by a running program.";
constexpr const char* tooLargeText = "Too large to check whether it is still in use.";
constexpr const char* tooLargeToCheckText = "Too large to check completely; left alone.";
constexpr const char* holdsRecoveryDataText
    = "Holds an editor's or program's recovery data, and only whole items are removed here, so it was left alone.";
constexpr const char* unknownIfRunningText
    = "Whether a running program uses it could not be checked, so it was left alone.";

std::string handledByText(const std::string& name)
{
    return "Handled by its own item, “" + name + "”.";
}

std::string usedRecentlyText(double minimumAge)
{
    // std::llround rounds halves away from zero.
    const long long days = std::llround(minimumAge / 86400.0);
    return localized("Used in the last %lld day(s), so it may still be needed.", days);
}

std::string childPath(const std::string& root, const std::string& name)
{
    return root.empty() || root.back() != '/' ? root + "/" + name : root + name;
}

// The form in which separately-cleaned paths are compared.
std::string comparable(const std::string& normalisedPath)
{
    return pathtext::lowercased(EngineGuard::expandingSystemLinks(normalisedPath));
}

// A listing failure in the user's words: permission problems get our own
// text, anything else the system's description.
std::string listingFailureText(int error)
{
    if (error == EACCES || error == EPERM)
        return notReadableText;
    return std::strerror(error);
}

// What the items of one listed folder are held to, beyond the target's rules.
struct FolderRules {
    // Non-empty: only regular files so named are items.
    std::vector<std::string> fileNames;
    // A file stays while the process its name or a command line names runs.
    bool staysWhileItsProcessRuns = false;
    // Items used more recently than this (seconds) stay.
    std::optional<double> minimumAge;
};

// The temporary-files target's age: a Flatpak's temporary folder, once its
// application has ended, and a Wine prefix's are held to the rule of the
// system's.
std::optional<double> temporaryFilesAge()
{
    for (const EngineTarget& target : EngineCatalog::administratorTargets()) {
        if (target.id == "temporary-files")
            return target.minimumAge;
    }
    return std::nullopt;
}

class Scan {
public:
    Scan(const EngineTarget& target, const EngineGuard& guard, std::chrono::system_clock::time_point now,
        const std::function<bool()>& isCancelled,
        const std::function<void(const std::string&, std::int64_t)>& onProgress, const MeasureSettings& settings,
        std::string home, std::string fileSystemRoot)
        : target_(target)
        , guard_(guard)
        , now_(now)
        , isCancelled_(isCancelled)
        , onProgress_(onProgress)
        , settings_(settings)
        , width_(measurementWidth(settings))
        , keptNames_(EngineCatalog::linuxLocations(target.id).keptNames)
        , home_(std::move(home))
        , fileSystemRoot_(std::move(fileSystemRoot))
    {
    }

    EngineScanResult& result() { return result_; }

    bool isStopped() const { return isCancelled_ && isCancelled_(); }

    // User data kept in cache folders, in comparable form, with the reasons:
    // by place, and by name where the scan meets it; and the folders where
    // recovery data is kept wherever it lies.
    void keepUserData(const std::vector<EngineCatalog::KeptCacheData>& kept,
        const std::vector<EngineCatalog::KeptCacheNames>& names, const std::vector<std::string>& recoveryPlaces)
    {
        for (const EngineCatalog::KeptCacheData& data : kept)
            kept_.add(comparable(EngineGuard::normalise(data.path)), data.reason);
        kept_.finish();
        for (const EngineCatalog::KeptCacheNames& data : names)
            keptCacheNames_.add(comparable(EngineGuard::normalise(data.folder)), data.names, data.reason);
        for (const std::string& folder : recoveryPlaces)
            keptCacheNames_.addRecoveryPlace(comparable(EngineGuard::normalise(folder)));
        keptCacheNames_.finish();
    }

    // The reason for leaving alone a root that is kept user data or lies
    // inside some, or that environments link into; none for any other root.
    std::optional<std::string> keptRootReason(const std::string& rootPath) const
    {
        const std::string root = comparable(rootPath);
        if (auto reason = kept_.sameOrAbove(root))
            return reason;
        if (auto reason = keptCacheNames_.at(root).reason)
            return reason;
        return EngineCatalog::linkedCondaPackagesReason(rootPath, home_);
    }

    // False when the scan was stopped. `rules.fileNames` non-empty: only
    // regular files so named are items of this root.
    bool scanRoot(const std::string& root, const NamedPathIndex& separatelyCleaned, FolderRules rules)
    {
        if (isStopped())
            return false;
        if (!isFolderFollowingLinks(root))
            return true;
        if (!rules.minimumAge)
            rules.minimumAge = target_.minimumAge;
        return scanFolder(root, EngineGuard::normalise(root), separatelyCleaned, rules);
    }

private:
    // Lists one folder of a root (the root itself, or a folder inside it that
    // holds kept user data) and takes its children as items. False when the
    // scan was stopped.
    bool scanFolder(const std::string& folder, const std::string& rootPath, const NamedPathIndex& separatelyCleaned,
        const FolderRules& rules)
    {
        const FolderListing listing = listFolder(folder, maximumChildrenPerRoot);
        if (listing.error != 0) {
            result_.unreadableCount += 1;
            result_.skips.push_back({ EngineGuard::normalise(folder), listingFailureText(listing.error) });
            return true;
        }
        // Several children are measured at once, on threads of their own, while
        // their results are taken in listing order: the items, skips and
        // progress lines come out as if measured one after the other.
        std::deque<Child> line;
        std::size_t measuring = 0;
        std::size_t next = 0;
        const auto abandonAll = [&line] {
            for (Child& waiting : line) {
                if (waiting.measurement)
                    detail::abandon(*waiting.measurement);
            }
        };
        while (next < listing.names.size() || !line.empty()) {
            while (next < listing.names.size() && measuring < width_) {
                if (isStopped()) {
                    abandonAll();
                    return false;
                }
                line.push_back(
                    prepareChild(childPath(folder, listing.names[next++]), rootPath, separatelyCleaned, rules));
                if (line.back().measurement)
                    ++measuring;
            }
            Child child = std::move(line.front());
            line.pop_front();
            if (child.measurement)
                --measuring;
            if (child.holdsKeptData || child.isEndedSandboxTemporary) {
                // Its other items are offered one by one; a Flatpak's
                // temporary folder's as the system's temporary files are.
                FolderRules inside;
                inside.minimumAge = child.isEndedSandboxTemporary ? temporaryFilesAge() : rules.minimumAge;
                if (!scanFolder(child.path, rootPath, separatelyCleaned, inside)) {
                    abandonAll();
                    return false;
                }
                continue;
            }
            bool holdsKept = false;
            FolderRules inside;
            inside.minimumAge = rules.minimumAge;
            if (!finishChild(child, rootPath, holdsKept)
                || (holdsKept && !scanFolder(child.path, rootPath, separatelyCleaned, inside))) {
                abandonAll();
                return false;
            }
        }
        return true;
    }

    void skip(const std::string& child, std::string reason)
    {
        result_.skips.push_back({ EngineGuard::normalise(child), std::move(reason) });
    }

    // A child in line: decided by the checks that need no measurement, or
    // being measured.
    struct Child {
        std::string path;
        std::optional<std::string> skipReason;
        std::shared_ptr<detail::PendingMeasurement> measurement;
        bool holdsKeptData = false;
        bool isIgnored = false; // not an item of its folder at all
        // A Flatpak's temporary folder whose application is not running.
        bool isEndedSandboxTemporary = false;
        // It lies where recovery data is kept.
        bool mayHoldRecoveryData = false;
        std::optional<double> minimumAge = std::nullopt;
    };

    static bool matchesAny(const std::vector<std::string>& patterns, const std::string& name)
    {
        return std::any_of(patterns.begin(), patterns.end(),
            [&name](const std::string& pattern) { return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
    }

    bool isKeptBySystem(const std::string& name) const { return matchesAny(keptNames_, name); }

    // What a measurement notes: a name that says a model or a plugin cache
    // may be near, and below the cache and temporary folders recovery data,
    // so the scan looks inside. It is copied into the measuring thread, which
    // may outlive the scan.
    static EntryNoter noterFor(bool mayHoldRecoveryData)
    {
        if (!mayHoldRecoveryData)
            return detail::suggestsKeptFile;
        return [](std::string_view name, bool isDirectory) {
            return detail::suggestsKeptFile(name, isDirectory) || EngineCatalog::isRecoveryDataName(name);
        };
    }

    static std::size_t measurementWidth(const MeasureSettings& settings)
    {
        constexpr int widest = 8;
        const int width = settings.parallelMeasurements > 0 ? settings.parallelMeasurements
                                                            : std::min(widest, usableProcessorCount());
        return static_cast<std::size_t>(std::max(1, width));
    }

    // The checks before measuring, in order; the first that applies decides.
    // Otherwise the measurement starts.
    Child prepareChild(const std::string& child, const std::string& rootPath, const NamedPathIndex& separatelyCleaned,
        const FolderRules& rules)
    {
        const std::string name = pathtext::lastComponent(child);
        // The folder's other entries are not part of the location: no reason
        // to give for them.
        if (!rules.fileNames.empty() && (!isRealFile(child) || !matchesAny(rules.fileNames, name)))
            return { child, std::nullopt, nullptr, false, true };

        const EngineGuard::Decision decision = guard_.decide(child, rootPath, EngineGuard::linkItemsFor(target_.id));
        if (!decision.isAllowed())
            return { child, decision.reason().value_or(std::string()), nullptr };

        if (isKeptBySystem(name)) {
            // A Flatpak's temporary folder is in use only while its
            // application runs; looked at, not assumed.
            const auto application = EngineCatalog::flatpakOfTemporaryFolder(child, home_);
            if (!application || !isRealFolder(child))
                return { child, inUseText, nullptr };
            if (!processes().isKnown)
                return { child, unknownIfRunningText, nullptr };
            if (processes().flatpakApplications.contains(*application))
                return { child, inUseText, nullptr };
            Child ended { child, std::nullopt, nullptr };
            ended.isEndedSandboxTemporary = true;
            return ended;
        }
        if (rules.staysWhileItsProcessRuns) {
            if (!processes().isKnown)
                return { child, unknownIfRunningText, nullptr };
            if (isOwnedByRunningProcess(name))
                return { child, inUseText, nullptr };
        }

        const std::string comparableChild = comparable(EngineGuard::normalise(child));
        if (auto reason = kept_.same(comparableChild))
            return { child, std::move(*reason), nullptr };
        KeptNameIndex::At names = keptCacheNames_.at(comparableChild);
        if (names.reason)
            return { child, std::move(*names.reason), nullptr };
        // A folder whose entries are kept by name is looked inside even when
        // none is there yet: the program may save one before the cleanup.
        if (kept_.sameOrInside(comparableChild) || keptCacheNames_.holdsNamedFolder(comparableChild))
            return { child, std::nullopt, nullptr, true };

        if (isPrivacyProtected(child))
            return { child, privacyText, nullptr };

        if (const auto owner = separatelyCleaned.sameOrInside(comparableChild))
            return { child, handledByText(*owner), nullptr };
        Child measured { child, std::nullopt,
            detail::startMeasurement(child, isCancelled_, settings_, noterFor(names.mayHoldRecoveryData)) };
        measured.minimumAge = rules.minimumAge;
        measured.mayHoldRecoveryData = names.mayHoldRecoveryData;
        return measured;
    }

    // The process table, read once per scan and only when a place asks.
    const RunningProcesses& processes()
    {
        if (!processes_)
            processes_ = readRunningProcesses(fileSystemRoot_);
        return *processes_;
    }

    // A runtime file is a running process's when a command line names it,
    // or when the number after its name's first "-" is the id of a process
    // that runs ("jpserver-4242.json", "nbserver-4242-open.html").
    bool isOwnedByRunningProcess(const std::string& name)
    {
        const RunningProcesses& table = processes();
        if (table.namedFiles.contains(name))
            return true;
        const auto dash = name.find('-');
        if (dash == std::string::npos)
            return false;
        const char* first = name.data() + dash + 1;
        const char* last = name.data() + name.size();
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(first, last, id);
        return error == std::errc() && end != first && (end == last || *end == '-' || *end == '.')
            && table.ids.contains(id);
    }

    // The child's skip, or the checks on its measurement. False when the scan
    // was stopped. `holdsKept`: a downloaded model or a kept name may lie
    // deeper inside, so the child is to be looked inside instead.
    bool finishChild(const Child& entry, const std::string& rootPath, bool& holdsKept)
    {
        if (isStopped())
            return false;
        const std::string& child = entry.path;
        if (entry.isIgnored)
            return true;
        if (entry.skipReason) {
            skip(child, *entry.skipReason);
            return true;
        }

        const Measurement measurement = detail::awaitMeasurement(*entry.measurement, isCancelled_, settings_);
        if (!measurement.usage) {
            if (measurement.wasCancelled)
                return false;
            skip(child, stalledText);
            return true;
        }
        const DiskUsage& usage = *measurement.usage;
        result_.visitedFileCount += measurement.visitedFiles;
        result_.unreadableCount += measurement.unreadable;

        // A stale socket or FIFO in a trashed folder (a project's .git
        // fsmonitor socket, say) serves no one: the Trash is removed whole.
        if (usage.containsSpecialFiles && target_.category != EngineTarget::Category::trash) {
            skip(child, inUseText);
            return true;
        }
        // Its size would leave out what is mounted inside, and removing it
        // would stop there: it is not offered at all.
        if (usage.containsMountPoint) {
            skip(child, mountPointError().message());
            return true;
        }

        // A ".bin" is looked at only where something beside it says a
        // model: every cache has them.
        const bool mayBeModel = usage.isDirectory ? usage.containsNotedEntry
                                                  : EngineCatalog::mayBeModelFile(pathtext::lastComponent(child));
        if (mayBeModel && target_.category != EngineTarget::Category::trash) {
            if (const auto reason = keptModelReason(child, usage.isDirectory)) {
                skip(child, *reason);
                return true;
            }
            if (usage.isDirectory && EngineCatalog::hasTerraformPluginCacheShape(child)) {
                skip(child, std::string(EngineCatalog::terraformPluginCacheReason));
                return true;
            }
            if (usage.isDirectory) {
                // The administrator step removes only what lies directly in
                // its folders: what is beside recovery data could never go.
                if (target_.access == EngineTarget::Access::administrator && entry.mayHoldRecoveryData
                    && EngineCatalog::holdsRecoveryData(child, settings_.maximumEntries))
                    skip(child, holdsRecoveryDataText);
                else
                    holdsKept = true;
                return true;
            }
        }

        if (entry.minimumAge) {
            if (usage.wasTruncated) {
                skip(child, tooLargeText);
                return true;
            }
            // What could not be read may have been used at any time (another
            // user's private folder in /tmp, say).
            if (measurement.unreadable > 0) {
                skip(child, notReadableText);
                return true;
            }
            if (usage.lastUsedAt) {
                const std::chrono::duration<double> age = now_ - *usage.lastUsedAt;
                if (*entry.minimumAge > age.count()) {
                    skip(child, usedRecentlyText(*entry.minimumAge));
                    return true;
                }
            }
        }
        // The walk stopped at the entry cap: what lies beyond it (a kept
        // file, a model) was never seen, so the folder is not removed whole.
        // The Trash keeps nothing of the kind.
        if (usage.wasTruncated && target_.category != EngineTarget::Category::trash) {
            skip(child, tooLargeToCheckText);
            return true;
        }

        if (onProgress_)
            onProgress_(pathtext::lastComponent(child), usage.bytes);
        result_.items.push_back({ child, rootPath, usage.bytes, usage.files, usage.isDirectory, usage.modifiedAt });
        return true;
    }

    // Why a file, or a folder by the files directly in it, is a downloaded
    // model to keep; none when it is not.
    static std::optional<std::string> keptModelReason(const std::string& path, bool isDirectory)
    {
        const std::string folder = isDirectory ? path : path.substr(0, path.rfind('/'));
        const FolderListing listing = listFolder(folder, maximumChildrenPerRoot);
        const bool besideConfig
            = std::any_of(listing.names.begin(), listing.names.end(), [&folder](const std::string& name) {
                  return EngineCatalog::isModelConfigName(name) && isRealFile(childPath(folder, name));
              });
        if (!isDirectory)
            return EngineCatalog::keptModelFileReason(pathtext::lastComponent(path), besideConfig);
        for (const std::string& name : listing.names) {
            if (!EngineCatalog::mayBeModelFile(name) || !isRealFile(childPath(folder, name)))
                continue;
            if (auto reason = EngineCatalog::keptModelFileReason(name, besideConfig))
                return reason;
        }
        return std::nullopt;
    }

    const EngineTarget& target_;
    const EngineGuard& guard_;
    const Clock::time_point now_;
    const std::function<bool()>& isCancelled_;
    const std::function<void(const std::string&, std::int64_t)>& onProgress_;
    const MeasureSettings& settings_;
    // Children measured at the same time.
    const std::size_t width_;
    const std::vector<std::string>& keptNames_;
    // The resolved home, and the root the process table is read under.
    const std::string home_;
    const std::string fileSystemRoot_;
    std::optional<RunningProcesses> processes_;
    NamedPathIndex kept_; // comparable path, reason
    KeptNameIndex keptCacheNames_;
    EngineScanResult result_;
};

} // namespace

bool isPrivacyProtected(const std::string& path)
{
    const std::string name = pathtext::lowercased(pathtext::lastComponent(EngineGuard::normalise(path)));
    return std::any_of(privacyProtectedPrefixes.begin(), privacyProtectedPrefixes.end(),
        [&name](std::string_view prefix) { return name.starts_with(prefix); });
}

std::vector<SeparatelyCleanedRoot> defaultSeparatelyCleaned(
    const EngineTarget& target, const std::string& home, const std::string& fileSystemRoot, const XdgHomes& xdg)
{
    return SeparatelyCleanedRoots(home, fileSystemRoot, xdg).forTarget(target);
}

SeparatelyCleanedRoots::SeparatelyCleanedRoots(
    const std::string& home, const std::string& fileSystemRoot, const XdgHomes& xdg)
{
    for (const auto* targets : { &EngineCatalog::userTargets(), &EngineCatalog::administratorTargets() }) {
        for (const EngineTarget& other : *targets) {
            Target& entry = targets_.emplace_back(Target { other.id, other.needsFullDiskAccess, {} });
            if (other.needsFullDiskAccess)
                continue;
            for (const std::string& root : other.roots(home, fileSystemRoot, xdg))
                entry.roots.push_back({ EngineGuard::expandingSystemLinks(EngineGuard::normalise(root)), other.name });
        }
    }
}

std::vector<SeparatelyCleanedRoot> SeparatelyCleanedRoots::forTarget(const EngineTarget& target) const
{
    std::vector<SeparatelyCleanedRoot> list;
    for (const Target& other : targets_) {
        if (other.id == target.id || other.needsFullDiskAccess)
            continue;
        list.insert(list.end(), other.roots.begin(), other.roots.end());
    }
    return list;
}

EngineScanResult scan(const EngineTarget& target, const EngineGuard& guard, const std::string& home,
    const std::optional<std::vector<SeparatelyCleanedRoot>>& separatelyCleaned, bool canReadAppData,
    std::chrono::system_clock::time_point now, const std::function<bool()>& isCancelled,
    const std::function<void(const std::string& name, std::int64_t byteCount)>& onProgress,
    const MeasureSettings& settings, const std::string& fileSystemRoot, const XdgHomes& xdg,
    const TerraformSettings& terraform)
{
    const auto start = std::chrono::steady_clock::now();
    Scan run(target, guard, now, isCancelled, onProgress, settings, resolvedHome(home), fileSystemRoot);
    EngineScanResult& result = run.result();
    result.targetID = target.id;
    result.targetName = target.name;
    result.access = target.access;
    const auto finish = [&result, start]() -> EngineScanResult {
        std::stable_sort(result.items.begin(), result.items.end(),
            [](const EngineScanItem& left, const EngineScanItem& right) { return left.byteCount > right.byteCount; });
        result.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::move(result);
    };

    if (target.needsFullDiskAccess && !canReadAppData) {
        const std::string path = target.homePaths.empty() ? target.name : "~/" + target.homePaths.front();
        result.skips.push_back({ path, needsFullDiskAccessText });
        return finish();
    }

    // Where a child is measured instead: the other targets' roots, then this
    // target's own, since roots of one target may nest (a child that is, or
    // holds, another of its roots is measured there, not counted a second
    // time here). A root's own children never are nor hold the root itself,
    // so one index serves every root.
    NamedPathIndex elsewhere;
    for (const SeparatelyCleanedRoot& root :
        separatelyCleaned ? *separatelyCleaned : defaultSeparatelyCleaned(target, home, fileSystemRoot, xdg))
        elsewhere.add(comparable(root.path), root.name);
    const std::vector<std::string> roots = target.roots(home, fileSystemRoot, xdg);
    const EngineCatalog::KeptCachePlaces kept = EngineCatalog::keptCachePlaces(home, xdg.cacheHome, terraform);
    // Wine prefixes' temporary folders hold what a program restores after a
    // crash as the system's temporary folders do.
    const std::vector<std::string> temporaryRoots = target.temporaryFileRoots(home);
    std::vector<std::string> recoveryPlaces = kept.cacheFolders;
    recoveryPlaces.insert(recoveryPlaces.end(), temporaryRoots.begin(), temporaryRoots.end());
    if (EngineCatalog::linuxLocations(target.id).keepsRecoveryData)
        recoveryPlaces.insert(recoveryPlaces.end(), roots.begin(), roots.end());
    run.keepUserData(kept.paths, kept.names, recoveryPlaces);

    for (const std::string& root : roots)
        elsewhere.add(comparable(EngineGuard::normalise(root)), target.name);
    elsewhere.finish();
    const auto fileRoots = target.fileItemRoots(home, fileSystemRoot, xdg);
    const std::vector<std::string> processFileRoots = target.runningProgramFileRoots(home, fileSystemRoot, xdg);
    for (const std::string& root : roots) {
        if (const auto reason = run.keptRootReason(EngineGuard::normalise(root))) {
            if (pathExists(root))
                result.skips.push_back({ EngineGuard::normalise(root), *reason });
            continue;
        }
        const auto files = std::find_if(
            fileRoots.begin(), fileRoots.end(), [&root](const auto& entry) { return entry.first == root; });
        FolderRules rules;
        if (files != fileRoots.end())
            rules.fileNames = files->second;
        rules.staysWhileItsProcessRuns
            = std::find(processFileRoots.begin(), processFileRoots.end(), root) != processFileRoots.end();
        if (std::find(temporaryRoots.begin(), temporaryRoots.end(), root) != temporaryRoots.end())
            rules.minimumAge = temporaryFilesAge();
        if (!run.scanRoot(root, elsewhere, rules)) {
            result.wasCancelled = true;
            break;
        }
    }
    return finish();
}

} // namespace vexo::EngineScanner
