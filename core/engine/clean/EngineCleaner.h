#pragma once

#include "core/engine/clean/EnginePlan.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/format/Hashing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vexo {

// What happened to one attempted path.
struct EngineRemovalOutcome {
    std::string url; // the plan item's path
    // A removed or refused item keeps its planned numbers; a failed removal counts 0.
    std::int64_t byteCount = 0;
    std::int64_t fileCount = 0;
    // Absent when the path was removed; otherwise the text shown to the user.
    std::optional<std::string> error;
    // Removed by the application's package tool ("flatpak uninstall"), so it
    // is gone for good rather than in the Trash.
    bool wasUninstalled = false;

    bool operator==(const EngineRemovalOutcome&) const = default;
};

// What one execution of a plan did.
struct EngineCleanReport {
    std::string targetID;
    std::string targetName;
    bool isDryRun = false;
    std::chrono::system_clock::time_point startedAt;
    double duration = 0; // seconds, over the whole call
    std::vector<EngineRemovalOutcome> outcomes; // one per attempted item, in order
    // The execution stopped before the last removable item.
    bool wasCancelled = false;

    // Outcomes without an error, in outcome order.
    std::vector<EngineRemovalOutcome> removed() const;
    // Outcomes with an error (failed or refused), in outcome order.
    std::vector<EngineRemovalOutcome> failed() const;
    // The removed outcomes a package tool uninstalled; the rest of removed()
    // went where the disposal sends items (the Trash for an application).
    std::vector<EngineRemovalOutcome> uninstalled() const;
    // Only outcomes without an error count as freed.
    std::int64_t freedBytes() const;
    std::int64_t removedFileCount() const;

    bool operator==(const EngineCleanReport&) const = default;
};

namespace EngineCleaner {

enum class Disposal {
    permanent, // remove the item from the file system
    moveToTrash, // hand the item to the recycler (the home Trash)
};

// Moves one item to the Trash; an empty code means it was moved. It is given
// the item's real path (its folder as the guard resolved it).
using Recycler = std::function<std::error_code(const std::string& path)>;

// Called after each attempted item with its outcome, its 1-based number among
// the removable items and their count.
using ProgressHandler
    = std::function<void(const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total)>;

// The freedesktop home Trash of a home folder, in `dataHome` ($XDG_DATA_HOME;
// empty for <home>/.local/share), stamping each item with the time it is moved.
Recycler homeTrashRecycler(const std::string& home, const std::string& dataHome = {});

// Carries a plan out, item by item, and reports what happened. Synchronous:
// callers run it on a worker thread. A dry-run plan touches nothing and gives
// no outcomes. Every removable item is put to the guard again just before it
// is removed, and is then reached through the real folder the guard resolved,
// opened without following any link: a folder on the way swapped for a link
// since the check fails the item with the guard's linked-folder text and
// counts nothing. The cancellation test is read once before each item and ends
// the run when true. Nothing is thrown: every problem is an outcome's error.
// With moveToTrash, `recycler` moves the items; when empty, the home Trash of
// the guard's home folder in `dataHome` is used. An entry of that Trash's
// files/ folder removed for good takes its info file along. The plan's target
// says how the guard takes links (EngineGuard::linkItemsFor).
EngineCleanReport execute(const EnginePlan& plan, const EngineGuard& guard, Disposal disposal,
    const std::function<bool()>& isCancelled, const ProgressHandler& onProgress = {}, const Recycler& recycler = {},
    const std::string& dataHome = {});

// The user's text for a failed removal. Errors of the generic or system
// category are chosen by errno meaning; others give their own message.
std::string describe(const std::error_code& error);

} // namespace EngineCleaner

} // namespace vexo

template <>
struct std::hash<vexo::EngineRemovalOutcome> {
    std::size_t operator()(const vexo::EngineRemovalOutcome& outcome) const noexcept
    {
        return vexo::hashValues(
            outcome.url, outcome.byteCount, outcome.fileCount, outcome.error, outcome.wasUninstalled);
    }
};
