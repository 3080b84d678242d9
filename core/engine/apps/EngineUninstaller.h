#pragma once

#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/apps/UserFolders.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/engine/guard/EngineGuard.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Application removal: finds the installed applications, the files each one
// leaves behind, and turns the user's choice into a plan that moves them to
// the Trash. Reads the disk only; the cleaner carries the plan out.
namespace vexo::EngineUninstaller {

// What discovery and removal need of the system beyond the file system. The
// defaults list no Flatpak application and show names untranslated.
struct Options {
    // The flatpak program, an absolute path; absent when Flatpak is not
    // installed, and then no Flatpak application is listed or removed.
    std::optional<std::string> flatpakTool;
    // The user's language for the names of desktop entries, in the form of
    // LC_MESSAGES ("de_DE.UTF-8"); empty for the untranslated names.
    std::string locale;
    // How long "flatpak uninstall" may run (it may wait for a password), and
    // how long it gets to end once asked to before it is killed.
    std::chrono::milliseconds flatpakTimeLimit = std::chrono::minutes(10);
    std::chrono::milliseconds terminationGrace = std::chrono::seconds(5);
    // The home's user folders (readUserFolders), never taken for an
    // application's folder; when empty, their default names.
    UserFolders userFolders;
};

// The installed applications, sorted by name in file-browser order. First
// the bundles directly inside the three application folders: the
// system-wide one, the one in `home`, and the operating system's own, each
// looked up under `fileSystemRoot` ("/" on a real system, a fixture folder in
// tests) except the home one. Bundles are not looked into, nested and hidden
// ones are passed over, and the extension must be exactly "app". Then what
// a Linux user installs without the package manager, and the system's
// packages (see LinuxApplications.h). Never fails (unreadable places are
// passed over, missing folders give an empty list). A cancellation ends the
// search early with what was found.
std::vector<InstalledApp> discover(const std::string& home, const std::function<bool()>& isCancelled = {},
    const std::string& fileSystemRoot = "/", const Options& options = {});

// What the application left behind in the home folder's and the machine's
// Library folders (rule folders of the machine under `fileSystemRoot`), each
// measured by what removing it frees and decided by `guard` within its rule's
// folder. Sorted: allowed first, then by size descending, then by path.
// Refused candidates are returned too, with their refusal.
std::vector<LeftoverCandidate> leftovers(const InstalledApp& app, const std::string& home, const EngineGuard& guard,
    const std::function<bool()>& isCancelled = {}, const std::string& fileSystemRoot = "/");

// What removing the bundle frees: its files at their reclaimable size (a file
// with another hard link counts 0), over at most the scanner's entry cap.
struct BundleUsage {
    std::int64_t byteCount = 0;
    std::int64_t fileCount = 0;

    bool operator==(const BundleUsage&) const = default;
};

// Measures the bundle as plan() does; it walks the whole bundle, so callers
// that plan often measure once and pass the result to plan(). A Flatpak
// application counts its files in full: they are hard links into Flatpak's
// own store, which the uninstall prunes.
BundleUsage bundleUsage(const InstalledApp& app);

// The reason a system-owned application's own item is skipped.
std::string systemOwnedReason(const InstalledApp& app);

// The removal plan: the bundle first when `includeApplicationBundle` (never
// removed for a system-owned application), then every candidate in the given
// order, removed when its path is in `selectedLeftovers` and its stored
// decision allows it, skipped with the reason otherwise. The bundle is
// measured unless `measuredBundle` gives its usage; the guard decides for it
// anew either way.
EnginePlan plan(const InstalledApp& app, const std::vector<LeftoverCandidate>& allCandidates,
    const std::set<std::string>& selectedLeftovers, bool includeApplicationBundle, const EngineGuard& guard,
    bool isDryRun, std::chrono::system_clock::time_point now,
    const std::optional<BundleUsage>& measuredBundle = std::nullopt);

// Carries a removal plan out. A Flatpak application's own item goes first,
// through "flatpak uninstall --noninteractive --user|--system <id>"; when
// the tool fails, is stopped or cannot run, or exits 0 while the application
// still has its active deployment, that item is reported with the tool's
// error output (or why) and nothing else is touched. Every other item goes to
// the Trash through the cleaner (the recycler, or the home Trash of the
// guard's home). The outcome of an uninstalled item says so. Synchronous;
// the cancellation test is read before each item and while the tool runs.
EngineCleanReport remove(const InstalledApp& app, const EnginePlan& plan, const EngineGuard& guard,
    const Options& options, const std::function<bool()>& isCancelled,
    const EngineCleaner::ProgressHandler& onProgress = {}, const EngineCleaner::Recycler& recycler = {});

} // namespace vexo::EngineUninstaller
