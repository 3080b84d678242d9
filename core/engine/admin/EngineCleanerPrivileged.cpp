/*
 * Works in three stages that share lists indexed by plan and item. The first stage checks each
 * removable item and either notes why it stays behind or adds it to a common batch. The runner
 * then receives that batch in a single call, and its result is turned into path sets. The last
 * stage walks the plans again in the same order and builds each outcome from the noted text, the
 * removed set or the step's error.
 */
#include "core/engine/admin/PrivilegedExecution.h"

#include <chrono>
#include <optional>
#include <string>
#include <unordered_set>

namespace vexo::EngineCleaner {

namespace {

constexpr const char* refusedText = "Refused by the safety check.";
constexpr const char* notPermittedText = "Not inside a location this app may clean as an administrator.";
constexpr const char* cancelledText = "Not removed: the administrator password prompt was cancelled.";
constexpr const char* timedOutText = "Not removed: the administrator password prompt was not answered in time.";
constexpr const char* skippedText = "Left alone: outside the locations this app may clean as an administrator.";
constexpr const char* stillThereText = "macOS would not remove this, even with administrator rights. It may be in use.";
constexpr const char* notRemovedText = "Could not be removed with administrator rights.";

// Results are matched to plan items by path text alone, so the runner must return the paths
// exactly as they were sent.
std::unordered_set<std::string> pathsOf(const std::vector<PrivilegedRemoval::Entry>& entries)
{
    std::unordered_set<std::string> paths;
    for (const auto& entry : entries)
        paths.insert(entry.path);
    return paths;
}

} // namespace

std::vector<EngineCleanReport> executePrivileged(const std::vector<EnginePlan>& plans, const EngineGuard& guard,
    const PrivilegedRemovalRunner& runner, const std::function<bool()>& isCancelled,
    const PrivilegedProgressHandler& onProgress)
{
    const auto startedAt = std::chrono::system_clock::now();
    const auto started = std::chrono::steady_clock::now();
    auto stopRequested = [&] { return isCancelled && isCancelled(); };

    // First pass: what each removable item is told if it is not sent; absent
    // for the items that join the one batch.
    std::vector<std::vector<EnginePlanItem>> removableItems;
    // Runs parallel to removableItems: [p][i] belongs to item i of plan p. If the second of three
    // items fails the root rule, the texts are empty, notPermittedText, empty, and the batch gains
    // two items.
    std::vector<std::vector<std::optional<std::string>>> notSentTexts;
    std::vector<EnginePlanItem> batch;
    for (const EnginePlan& plan : plans) {
        // A dry run contributes no items, yet still gets its slot in both lists and a report
        // without outcomes.
        std::vector<EnginePlanItem> items = plan.isDryRun ? std::vector<EnginePlanItem> {} : plan.removable();
        std::vector<std::optional<std::string>> texts;
        for (const EnginePlanItem& item : items) {
            EngineGuard::Decision decision = guard.decide(item.url, item.rootPath);
            if (!decision.isAllowed()) {
                texts.push_back(decision.reason().value_or(refusedText));
            } else if (!PrivilegedRemoval::isPermitted(item.url, runner.permittedRoots)) {
                texts.push_back(notPermittedText);
            } else {
                // An empty optional marks the item as sent; the last pass relies on this.
                texts.emplace_back();
                batch.push_back(item);
            }
        }
        removableItems.push_back(std::move(items));
        notSentTexts.push_back(std::move(texts));
    }

    // Stays at its defaults when nothing is sent. If a stop request prevented the call, the
    // batched items match no set and end with notRemovedText.
    PrivilegedRemoval::Result result;
    if (!batch.empty() && !stopRequested())
        result = runner.remove(PrivilegedRemoval::entries(batch, runner.permittedRoots), std::nullopt, isCancelled);
    const auto removed = pathsOf(result.removed);
    const auto skipped = pathsOf(result.skipped);
    const auto failed = pathsOf(result.failed);

    // Explains a sent item that is not in the removed set. The order matters: cancellation and
    // timeout apply to the whole run and come first, then a skip of this path, then the step's
    // general message, and only then the path's own failure.
    auto errorForSent = [&](const std::string& path) -> std::string {
        if (result.wasCancelled)
            return cancelledText;
        if (result.timedOut)
            return timedOutText;
        if (skipped.contains(path))
            return skippedText;
        if (result.message)
            return *result.message;
        if (failed.contains(path)) {
            // The helper's own reason, when it gave one (a mount point inside, say).
            const auto reason = result.failureReasons.find(path);
            return reason != result.failureReasons.end() ? reason->second : std::string(stillThereText);
        }
        return notRemovedText;
    };

    std::vector<EngineCleanReport> reports;
    reports.reserve(plans.size());
    for (std::size_t p = 0; p < plans.size(); ++p) {
        const EnginePlan& plan = plans[p];
        const auto& items = removableItems[p];
        EngineCleanReport report;
        report.targetID = plan.targetID;
        report.targetName = plan.targetName;
        report.isDryRun = plan.isDryRun;
        report.startedAt = startedAt;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const EnginePlanItem& item = items[i];
            EngineRemovalOutcome outcome;
            outcome.url = item.url;
            if (notSentTexts[p][i]) {
                outcome.error = notSentTexts[p][i];
            } else if (removed.contains(item.url)) {
                // Only removed items carry the planned numbers; for the others the error is set
                // instead.
                outcome.byteCount = item.byteCount;
                outcome.fileCount = item.fileCount;
            } else {
                outcome.error = errorForSent(item.url);
            }
            report.outcomes.push_back(outcome);
            if (onProgress)
                onProgress(plan, outcome, static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(items.size()));
        }
        // Measured from the common start, so each report includes the whole administrator step and
        // the durations must not be added up.
        report.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Also true when a stop is requested after the step has finished, even if this plan's
        // items were removed.
        report.wasCancelled = stopRequested() || result.wasCancelled;
        reports.push_back(std::move(report));
    }
    return reports;
}

} // namespace vexo::EngineCleaner
