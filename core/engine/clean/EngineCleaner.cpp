#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/guard/HomeFolder.h"

#include "core/platform/LiteralFolder.h"
#include "core/platform/MountPoints.h"
#include "core/platform/RemoveTree.h"
#include "core/platform/Trash.h"
#include "core/platform/TrashLocation.h"

#include <cerrno>
#include <utility>

namespace vexo {

namespace {

const char* const disappearedText = "Disappeared before it could be removed.";
const char* const notPermittedText = "Not permitted to remove this. It may need administrator rights.";
const char* const inUseText = "Still in use by another process.";
const char* const refusedText = "Refused by the safety check.";

// The recycler said the item was moved, yet something is still at its path.
class StillInPlaceCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "vexo.trash"; }
    std::string message(int) const override { return "It is still in place after being moved to the Trash."; }
};

std::error_code stillInPlaceError()
{
    static const StillInPlaceCategory category;
    return std::error_code(1, category);
}

class ItemRemover {
public:
    ItemRemover(const EngineGuard& guard, EngineGuard::LinkItems links, EngineCleaner::Disposal disposal,
        const EngineCleaner::Recycler& recycler, const std::string& dataHome)
        : guard_(guard)
        , links_(links)
        , disposal_(disposal)
        , recycler_(recycler ? recycler : EngineCleaner::homeTrashRecycler(guard.home, dataHome))
        // Where it really is: the guard hands over the real folder of each item.
        , trashFolder_(EngineGuard::normalise(resolvedLocation(freedesktopTrashFolder(guard.home, dataHome))))
    {
    }

    EngineRemovalOutcome attempt(const EnginePlanItem& item) const
    {
        // The tree may have changed since the plan was made (an item swapped
        // for a link, say), so the guard decides again right before removal.
        const EngineGuard::Examination examined = guard_.examine(item.url, item.rootPath, links_);
        if (!examined.decision.isAllowed()) {
            std::string text = examined.decision.reason().value_or(std::string());
            return { item.url, item.byteCount, item.fileCount, text.empty() ? std::string(refusedText) : text };
        }
        const ItemLocation location = ItemLocation::of(item.url);
        if (!location.isValid())
            return failed(item, std::make_error_code(std::errc::invalid_argument));
        // From here on the item is reached through the folder the guard found
        // real, never by the path as given: a folder on the way that became a
        // link since the check fails the item instead of being followed.
        const ItemLocation real { examined.realFolder, location.name };
        // What is mounted inside belongs elsewhere: the item is left alone
        // whole rather than removed around it, or moved with it into the Trash.
        if (holdsMountPoint(real.path()))
            return failed(item, mountPointError());
        if (disposal_ == EngineCleaner::Disposal::permanent)
            return removePermanently(item, real);
        return moveToTrash(item, real);
    }

private:
    EngineRemovalOutcome removePermanently(const EnginePlanItem& item, const ItemLocation& real) const
    {
        if (const std::error_code error = removeTree(real.path()))
            return failed(item, error);
        forgetTrashInfo(real);
        return { item.url, item.byteCount, item.fileCount, std::nullopt };
    }

    EngineRemovalOutcome moveToTrash(const EnginePlanItem& item, const ItemLocation& real) const
    {
        // Held open across the move, so the check afterwards looks in the same folder.
        const LiteralFolder folder = LiteralFolder::open(real.folder);
        if (!folder.isOpen())
            return failed(item, folder.error());
        if (const std::error_code error = recycler_(real.path()))
            return failed(item, error);
        if (folder.holds(real.name))
            return failed(item, stillInPlaceError());
        return { item.url, item.byteCount, item.fileCount, std::nullopt };
    }

    // An entry removed from the Trash's files/ folder takes its info file along,
    // so the Trash keeps no record of something that is gone.
    void forgetTrashInfo(const ItemLocation& real) const
    {
        if (EngineGuard::normalise(real.folder) != trashFolder_ + "/files")
            return;
        // The entry itself is gone; a stale info file left behind only costs a few bytes.
        static_cast<void>(removeTrashInfo(trashFolder_, real.name));
    }

    static EngineRemovalOutcome failed(const EnginePlanItem& item, const std::error_code& error)
    {
        return { item.url, 0, 0, EngineCleaner::describe(error) };
    }

    const EngineGuard& guard_;
    const EngineGuard::LinkItems links_;
    const EngineCleaner::Disposal disposal_;
    const EngineCleaner::Recycler recycler_;
    const std::string trashFolder_;
};

} // namespace

std::vector<EngineRemovalOutcome> EngineCleanReport::removed() const
{
    std::vector<EngineRemovalOutcome> result;
    for (const EngineRemovalOutcome& outcome : outcomes) {
        if (!outcome.error)
            result.push_back(outcome);
    }
    return result;
}

std::vector<EngineRemovalOutcome> EngineCleanReport::failed() const
{
    std::vector<EngineRemovalOutcome> result;
    for (const EngineRemovalOutcome& outcome : outcomes) {
        if (outcome.error)
            result.push_back(outcome);
    }
    return result;
}

std::vector<EngineRemovalOutcome> EngineCleanReport::uninstalled() const
{
    std::vector<EngineRemovalOutcome> result;
    for (const EngineRemovalOutcome& outcome : outcomes) {
        if (!outcome.error && outcome.wasUninstalled)
            result.push_back(outcome);
    }
    return result;
}

std::int64_t EngineCleanReport::freedBytes() const
{
    std::int64_t total = 0;
    for (const EngineRemovalOutcome& outcome : outcomes) {
        if (!outcome.error)
            total += outcome.byteCount;
    }
    return total;
}

std::int64_t EngineCleanReport::removedFileCount() const
{
    std::int64_t total = 0;
    for (const EngineRemovalOutcome& outcome : outcomes) {
        if (!outcome.error)
            total += outcome.fileCount;
    }
    return total;
}

namespace EngineCleaner {

Recycler homeTrashRecycler(const std::string& home, const std::string& dataHome)
{
    // Resolved once, like the guard's paths: a Trash kept behind a link (a
    // linked ~/.local, say) still works, and a link appearing during the run
    // is refused by the move.
    return [trashFolder = resolvedLocation(freedesktopTrashFolder(home, dataHome))](const std::string& path) {
        return vexo::moveToTrash(path, trashFolder, std::chrono::system_clock::now());
    };
}

EngineCleanReport execute(const EnginePlan& plan, const EngineGuard& guard, Disposal disposal,
    const std::function<bool()>& isCancelled, const ProgressHandler& onProgress, const Recycler& recycler,
    const std::string& dataHome)
{
    const auto clockStart = std::chrono::steady_clock::now();
    EngineCleanReport report;
    report.targetID = plan.targetID;
    report.targetName = plan.targetName;
    report.isDryRun = plan.isDryRun;
    report.startedAt = std::chrono::system_clock::now();
    const auto finish = [&report, clockStart] {
        report.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart).count();
        return std::move(report);
    };
    if (plan.isDryRun)
        return finish();

    const std::vector<EnginePlanItem> items = plan.removable();
    const auto total = static_cast<std::int64_t>(items.size());
    const ItemRemover remover(guard, EngineGuard::linkItemsFor(plan.targetID), disposal, recycler, dataHome);
    for (std::int64_t index = 0; index < total; ++index) {
        if (isCancelled && isCancelled()) {
            report.wasCancelled = true;
            break;
        }
        report.outcomes.push_back(remover.attempt(items[static_cast<std::size_t>(index)]));
        if (onProgress)
            onProgress(report.outcomes.back(), index + 1, total);
    }
    return finish();
}

std::string describe(const std::error_code& error)
{
    // A folder on the way became a link after the guard's check: the guard's own words.
    if (error == linkOnPathError())
        return EngineGuard::Reason::linkedAncestor().text();
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case ENOENT:
            return disappearedText;
        case EACCES:
        case EPERM:
        case EROFS:
            return notPermittedText;
        case EBUSY:
        case ETXTBSY:
            return inUseText;
        default:
            break;
        }
    }
    return error.message();
}

} // namespace EngineCleaner

} // namespace vexo
