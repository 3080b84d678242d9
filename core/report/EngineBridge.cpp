/*
 * Maps the engine's outcomes for a run to the report that is shown and exported. Each target
 * becomes a section, in which a plan item is matched by its url with what the removal did to it,
 * followed by notes on the scan and the target. A second pass over the same plans and removals
 * adds up bytes and counts, from which the summary, the report notes and the exit status follow.
 * Nothing is kept between calls.
 */
#include "core/report/EngineBridge.h"

#include "core/format/ByteText.h"
#include "core/format/Localized.h"

#include <limits>

namespace vexo::EngineBridge {
namespace {

// Gives the text after the last slash: "/var/tmp/a.log" becomes "a.log". A path of one character
// is returned whole, so "/" does not end up as an empty label.
std::string lastPathComponent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || path.size() == 1)
        return path;
    return path.substr(slash + 1);
}

// The "+" / "−" (U+2212) change of free space; the magnitude as a byte text.
std::string signedByteText(std::int64_t before, std::int64_t after)
{
    // Differences of two int64 free-space values fit unless the inputs are absurd;
    // saturate rather than overflow.
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t delta = 0;
    // The builtin reports overflow instead of running into undefined behaviour. The true sign is
    // then taken from comparing the inputs, and the size is capped at the largest value.
    if (__builtin_sub_overflow(after, before, &delta))
        delta = after > before ? largest : -largest;
    // Appended rather than `"+" + ...`: GCC 12 misreads that form as an
    // overlapping copy in optimised builds (-Wrestrict).
    std::string text = delta >= 0 ? "+" : "\u2212";
    // The sign is already written, so the size is passed as a positive number: 500 before and 200
    // after give a delta of -300 and a text for 300. The lowest int64 has no positive counterpart,
    // so it is capped before negating.
    text += format::byteText(delta >= 0 ? delta : (delta < -largest ? largest : -delta));
    return text;
}

CleanItem itemOf(const EnginePlanItem& planItem, const std::optional<EngineCleanReport>& report)
{
    // Stays null without a report or when the removal has no entry for this url. The first match
    // counts. The pointer leads into the caller's report, which outlives this call.
    const EngineRemovalOutcome* outcome = nullptr;
    if (report) {
        for (const auto& candidate : report->outcomes) {
            if (candidate.url == planItem.url) {
                outcome = &candidate;
                break;
            }
        }
    }

    CleanItem item;
    // The order decides the state: a plan decision to keep the item comes first, then a failed
    // removal, then a successful one. An item marked for removal without an outcome, as in a
    // preview, stays planned. Both skipped cases carry their reason in the note.
    if (!planItem.decision.isRemove()) {
        item.state = CleanItemState::skipped;
        item.note = planItem.decision.reason;
    } else if (outcome != nullptr && outcome->error) {
        item.state = CleanItemState::skipped;
        item.note = outcome->error;
    } else if (outcome != nullptr) {
        item.state = CleanItemState::cleaned;
    } else {
        item.state = CleanItemState::planned;
    }
    item.label = lastPathComponent(planItem.url);
    item.path = planItem.url;
    item.details = { planItem.rootPath, localized("%lld file(s)", planItem.fileCount) };
    item.count = planItem.fileCount;
    item.countUnit = "files";
    item.sizeBytes = planItem.byteCount;
    item.sizeText = format::itemSizeText(planItem.byteCount);
    return item;
}

} // namespace

CleanSection section(const TargetOutcome& outcome)
{
    CleanSection result;
    result.name = outcome.target.name;
    for (const auto& planItem : outcome.plan.items)
        result.items.push_back(itemOf(planItem, outcome.report));

    // The notes have a fixed order: skipped paths, the warning, the unreadable hint, then the
    // empty plan.
    for (const auto& skip : outcome.scan.skips) {
        result.notes.push_back(
            CleanNote { Uuid::random(), CleanNote::Kind::skipped, skip.path + " \u2014 " + localized(skip.reason) });
    }
    if (!outcome.target.isSafeByDefault) {
        result.notes.push_back(CleanNote { Uuid::random(), CleanNote::Kind::warning,
            localized(outcome.target.name) + ": " + localized(outcome.target.detail) });
    }
    if (outcome.scan.unreadableCount > 0) {
        result.notes.push_back(CleanNote { Uuid::random(), CleanNote::Kind::info,
            "Part of this location could not be read, so the total is a lower bound. Full Disk Access lets the "
            "app see all of it." });
    }
    // Tests the plan and not the removable items, so a plan whose items are all kept gets no such
    // note.
    if (outcome.plan.items.empty()) {
        result.notes.push_back(
            CleanNote { Uuid::random(), CleanNote::Kind::nothingToClean, "Nothing to remove in this location." });
    }
    return result;
}

CleanReport cleanReport(const std::vector<TargetOutcome>& outcomes, CleanRunMode mode,
    std::optional<std::int64_t> freeSpaceBefore, std::optional<std::int64_t> freeSpaceAfter, double /*duration*/,
    bool wasCancelled, const std::string& rawOutput)
{
    CleanReport report;
    std::int64_t freedBytes = 0;
    std::int64_t plannedBytes = 0;
    std::int64_t removableCount = 0;
    std::int64_t removedCount = 0;
    std::int64_t failedCount = 0;
    bool hasUnreadable = false;
    for (const auto& outcome : outcomes) {
        report.sections.push_back(section(outcome));
        for (const auto& planItem : outcome.plan.items) {
            // Kept items appear in the section but not in the totals: removable items of 100 and
            // 200 bytes beside a kept one of 300 give 300 planned bytes and a count of 2.
            if (planItem.decision.isRemove()) {
                plannedBytes += planItem.byteCount;
                ++removableCount;
            }
        }
        if (outcome.report) {
            for (const auto& removal : outcome.report->outcomes) {
                // Failed removals add to the failure count alone, so freedBytes holds just what
                // was reported as removed.
                if (removal.error) {
                    ++failedCount;
                } else {
                    ++removedCount;
                    freedBytes += removal.byteCount;
                }
            }
        }
        if (outcome.scan.unreadableCount > 0)
            hasUnreadable = true;
    }

    CleanSummary& summary = report.summary;
    // A preview fills the potential fields and a cleanup the tracked ones, never both. The CSV
    // summary row relies on this when it picks whichever is set.
    if (mode == CleanRunMode::dryRun) {
        summary.headline = "Preview";
        summary.potentialSpaceBytes = plannedBytes;
        summary.potentialSpaceText = format::amountText(plannedBytes);
        summary.potentialSpaceIsPartial = hasUnreadable;
        summary.items = removableCount;
    } else {
        summary.headline = "Cleanup";
        summary.trackedCleanupBytes = freedBytes;
        summary.trackedCleanupText = format::amountText(freedBytes);
        summary.items = removedCount;
    }
    summary.categories = static_cast<std::int64_t>(report.sections.size());
    summary.itemsCleaned = removedCount;
    // The change needs both readings; with the later one alone, its amount is still shown.
    if (freeSpaceAfter) {
        summary.freeSpaceBytes = freeSpaceAfter;
        summary.freeSpaceText = format::amountText(*freeSpaceAfter);
        if (freeSpaceBefore)
            summary.freeSpaceDeltaText = signedByteText(*freeSpaceBefore, *freeSpaceAfter);
    }
    if (wasCancelled)
        summary.notes.push_back(
            localized("Cancelled before every item was processed. What is listed above is what was done."));
    if (failedCount > 0) {
        summary.notes.push_back(
            localized("%lld item(s) could not be removed; each is marked in the list with the reason.", failedCount));
    }

    report.mode = mode;
    if (freeSpaceBefore)
        report.freeSpaceBefore = format::amountText(*freeSpaceBefore);
    report.freeSpaceBeforeBytes = freeSpaceBefore;
    report.rawOutput = rawOutput;
    // One failed removal is enough for 1. Cancelling adds a note but leaves the status as it is.
    report.exitStatus = failedCount > 0 ? 1 : 0;
    return report;
}

} // namespace vexo::EngineBridge
