/*
 * Checks how EngineBridge turns the outcomes of cleanup targets into a CleanReport with sections,
 * items, notes and a summary. A TargetOutcome carries the scan, the plan and, once a removal has
 * run, its report; the helpers build these by hand. The plan supplies the listed items, while the
 * removal report decides which of the planned ones read as cleaned or skipped and supplies the
 * freed totals. A removal is tied to its plan item by the URL, which planItem() and removal()
 * build from the same root and name.
 */
#include "core/format/ByteText.h"
#include "core/report/EngineBridge.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

const std::string root = "/home/ann/.cache";

EngineTarget target(std::string name, bool isSafeByDefault)
{
    EngineTarget result;
    // The id is copied before the name is moved from; the other way round it would take a
    // moved-from string.
    result.id = name;
    result.name = std::move(name);
    result.detail = "Removing it signs you out of some sites.";
    result.isSafeByDefault = isSafeByDefault;
    return result;
}

// Without a decision argument the item is one to remove. Give removal() the same name to make its
// outcome apply to this item.
EnginePlanItem planItem(const std::string& name, std::int64_t bytes, std::int64_t files,
    EnginePlanDecision decision = EnginePlanDecision::remove())
{
    EnginePlanItem item;
    item.url = root + "/" + name;
    item.rootPath = root;
    item.byteCount = bytes;
    item.fileCount = files;
    item.decision = std::move(decision);
    return item;
}

// No error means the item was removed. With an error the item counts as failed, and the bytes
// given here are not added to the freed total.
EngineRemovalOutcome removal(const std::string& name, std::int64_t bytes, std::int64_t files,
    std::optional<std::string> error = std::nullopt)
{
    EngineRemovalOutcome outcome;
    outcome.url = root + "/" + name;
    outcome.byteCount = bytes;
    outcome.fileCount = files;
    outcome.error = std::move(error);
    return outcome;
}

// One target with three removable items of 1,000 bytes, one the guard refused
// at planning time, a scan skip and an unreadable part.
TargetOutcome cachesOutcome()
{
    // The refused item has 5000 bytes, more than the other three together, so counting it by
    // mistake would show in the totals.
    TargetOutcome outcome;
    outcome.target = target("User caches", true);
    outcome.scan.targetID = outcome.target.id;
    outcome.scan.targetName = outcome.target.name;
    outcome.scan.skips = { EngineScanSkip { root + "/link", "Symbolic link" } };
    outcome.scan.unreadableCount = 2;
    outcome.plan.targetID = outcome.target.id;
    outcome.plan.targetName = outcome.target.name;
    outcome.plan.items = {
        planItem("a", 1000, 1),
        planItem("b", 1000, 2),
        planItem("c", 1000, 3),
        planItem("keep", 5000, 4, EnginePlanDecision::skip("Protected path")),
    };
    return outcome;
}

// A target that is not safe by default and found nothing.
TargetOutcome emptyRiskyOutcome()
{
    TargetOutcome outcome;
    outcome.target = target("Browser data", false);
    outcome.plan.targetName = outcome.target.name;
    return outcome;
}

// Reduces a section to its states, so that a test can compare the whole list, order included, in
// one step.
std::vector<CleanItemState> statesOf(const CleanSection& section)
{
    std::vector<CleanItemState> states;
    for (const auto& item : section.items)
        states.push_back(item.state);
    return states;
}

// Keeps kind and text and drops the note's id, so expected notes can be written out without
// knowing any id.
std::vector<std::pair<CleanNote::Kind, std::string>> notesOf(const CleanSection& section)
{
    std::vector<std::pair<CleanNote::Kind, std::string>> notes;
    for (const auto& note : section.notes)
        notes.emplace_back(note.kind, note.text);
    return notes;
}

const std::string lowerBoundNote = "Part of this location could not be read, so the total is a lower bound. Full Disk "
                                   "Access lets the app see all of it.";

TEST(EngineBridgeTest, PreviewListsEveryPlanItemAndTheSectionNotes)
{
    // A preview has no free space figure for afterwards, so the summary's free space and its
    // change stay unset while the figure from before is filled in.
    const CleanReport report = EngineBridge::cleanReport({ cachesOutcome(), emptyRiskyOutcome() },
        CleanRunMode::dryRun, 10'000'000'000, std::nullopt, 1.5, false, "the log");

    EXPECT_EQ(report.mode, CleanRunMode::dryRun);
    EXPECT_EQ(report.summary.headline, "Preview");
    // Three items of 1000 bytes; the 5000 of the refused item stay out. The total is marked
    // partial because the scan met unreadable parts.
    EXPECT_EQ(report.summary.potentialSpaceBytes, 3000);
    EXPECT_EQ(report.summary.potentialSpaceText, "3 KB");
    EXPECT_TRUE(report.summary.potentialSpaceIsPartial);
    EXPECT_FALSE(report.summary.trackedCleanupBytes.has_value());
    EXPECT_FALSE(report.summary.trackedCleanupText.has_value());
    // This counts plan items to remove, not their files, which would make 1 + 2 + 3 = 6. The
    // target that found nothing still counts as a category.
    EXPECT_EQ(report.summary.items, 3);
    EXPECT_EQ(report.summary.itemsCleaned, 0);
    EXPECT_EQ(report.summary.categories, 2);
    EXPECT_TRUE(report.summary.notes.empty());
    EXPECT_EQ(report.freeSpaceBefore, "10 GB");
    EXPECT_EQ(report.freeSpaceBeforeBytes, 10'000'000'000);
    EXPECT_FALSE(report.summary.freeSpaceText.has_value());
    EXPECT_FALSE(report.summary.freeSpaceDeltaText.has_value());
    EXPECT_EQ(report.rawOutput, "the log");
    EXPECT_EQ(report.exitStatus, 0);
    EXPECT_EQ(report.reclaimableBytes(), 3000);

    ASSERT_EQ(report.sections.size(), 2u);
    const CleanSection& caches = report.sections[0];
    EXPECT_EQ(caches.name, "User caches");
    EXPECT_EQ(statesOf(caches),
        (std::vector { CleanItemState::planned, CleanItemState::planned, CleanItemState::planned,
            CleanItemState::skipped }));
    EXPECT_EQ(caches.plannedBytes(), 3000);
    const CleanItem& second = caches.items[1];
    EXPECT_EQ(second.label, "b");
    EXPECT_EQ(second.path, root + "/b");
    // The details give the root first and then the file count, which is also kept as a number with
    // its unit in the two fields checked next.
    EXPECT_EQ(second.details, (std::vector<std::string> { root, "2 file(s)" }));
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.countUnit, "files");
    EXPECT_EQ(second.sizeBytes, 1000);
    EXPECT_EQ(second.sizeText, "1 KB");
    EXPECT_FALSE(second.note.has_value());
    EXPECT_FALSE(second.date.has_value());
    // The plan's reason for refusing an item becomes that item's note; an item that is merely
    // planned has none.
    EXPECT_EQ(caches.items[3].note, "Protected path");
    // Scan skips come first, as path and reason. The lower bound note follows once, although two
    // parts were unreadable.
    EXPECT_EQ(notesOf(caches),
        (std::vector<std::pair<CleanNote::Kind, std::string>> {
            { CleanNote::Kind::skipped, root + "/link \u2014 Symbolic link" },
            { CleanNote::Kind::info, lowerBoundNote },
        }));

    const CleanSection& risky = report.sections[1];
    EXPECT_TRUE(risky.items.empty());
    // The warning appears because the target is not safe by default, and it joins the target's
    // name and detail. The second note appears because the plan is empty.
    EXPECT_EQ(notesOf(risky),
        (std::vector<std::pair<CleanNote::Kind, std::string>> {
            { CleanNote::Kind::warning, "Browser data: Removing it signs you out of some sites." },
            { CleanNote::Kind::nothingToClean, "Nothing to remove in this location." },
        }));
    EXPECT_NE(caches.id, risky.id);
    EXPECT_NE(caches.items[0].id, caches.items[1].id);
}

TEST(EngineBridgeTest, CleanupMarksRemovedFailedAndRefusedItems)
{
    TargetOutcome outcome = cachesOutcome();
    // With the unreadable parts and skips gone the section has no notes left, which the last check
    // of this test relies on.
    outcome.scan.unreadableCount = 0;
    outcome.scan.skips.clear();
    EngineCleanReport removalReport;
    removalReport.targetID = outcome.target.id;
    // One success, one failure that counted nothing and one refusal that still carries 1000 bytes.
    // The item named keep has no outcome, so its state and note must come from the plan.
    removalReport.outcomes = {
        removal("a", 1000, 1),
        removal("b", 0, 0, "Operation not permitted"),
        removal("c", 1000, 3, "Refused: the path is protected"),
    };
    outcome.report = removalReport;

    // The sixth argument marks the run as cancelled and brings the first summary note. Free space
    // rises from 9,000,000,000 to 9,000,001,000, which gives the change of +1 KB.
    const CleanReport report = EngineBridge::cleanReport(
        { outcome, emptyRiskyOutcome() }, CleanRunMode::live, 9'000'000'000, 9'000'001'000, 2.0, true, "");

    EXPECT_EQ(report.summary.headline, "Cleanup");
    // Only a went without an error, so its 1000 bytes are the whole total; the 1000 reported for
    // the refused c do not count.
    EXPECT_EQ(report.summary.trackedCleanupBytes, 1000);
    EXPECT_EQ(report.summary.trackedCleanupText, "1 KB");
    EXPECT_FALSE(report.summary.potentialSpaceBytes.has_value());
    EXPECT_FALSE(report.summary.potentialSpaceText.has_value());
    EXPECT_FALSE(report.summary.potentialSpaceIsPartial);
    EXPECT_EQ(report.summary.items, 1);
    EXPECT_EQ(report.summary.itemsCleaned, 1);
    EXPECT_EQ(report.summary.freeSpaceBytes, 9'000'001'000);
    EXPECT_EQ(report.summary.freeSpaceText, "9 GB");
    EXPECT_EQ(report.summary.freeSpaceDeltaText, "+1 KB");
    EXPECT_EQ(report.summary.notes,
        (std::vector<std::string> {
            "Cancelled before every item was processed. What is listed above is what was done.",
            "2 item(s) could not be removed; each is marked in the list with the reason.",
        }));
    // This run has both failed items and a cancellation and ends with 1. The runs further down
    // that have neither end with 0.
    EXPECT_EQ(report.exitStatus, 1);
    EXPECT_EQ(report.reclaimableBytes(), 1000);

    const CleanSection& caches = report.sections[0];
    EXPECT_EQ(statesOf(caches),
        (std::vector { CleanItemState::cleaned, CleanItemState::skipped, CleanItemState::skipped,
            CleanItemState::skipped }));
    EXPECT_FALSE(caches.items[0].note.has_value());
    EXPECT_EQ(caches.items[1].note, "Operation not permitted");
    EXPECT_EQ(caches.items[2].note, "Refused: the path is protected");
    EXPECT_EQ(caches.items[3].note, "Protected path");
    // Items keep the plan's numbers whatever the removal counted.
    EXPECT_EQ(caches.items[1].sizeBytes, 1000);
    // Skipped items drop out of this sum, which leaves the 1000 of a.
    EXPECT_EQ(caches.plannedBytes(), 1000);
    EXPECT_TRUE(caches.notes.empty());
}

TEST(EngineBridgeTest, ItemWithoutAMatchingRemovalOutcomeStaysPlanned)
{
    TargetOutcome outcome = cachesOutcome();
    EngineCleanReport removalReport;
    // No outcome names b or c, and elsewhere belongs to no plan item, so both kinds of mismatch
    // are covered.
    removalReport.outcomes = { removal("a", 1000, 1), removal("elsewhere", 7, 1) };
    outcome.report = removalReport;
    const CleanReport report
        = EngineBridge::cleanReport({ outcome }, CleanRunMode::live, std::nullopt, std::nullopt, 0, false, "");
    EXPECT_EQ(statesOf(report.sections[0]),
        (std::vector { CleanItemState::cleaned, CleanItemState::planned, CleanItemState::planned,
            CleanItemState::skipped }));
    // Freed and removed totals follow the removal report, outcome by outcome.
    EXPECT_EQ(report.summary.trackedCleanupBytes, 1007);
    // Both outcomes lack an error and count as cleaned, although only one listed item shows that
    // state. The unmatched 7 bytes are in the total above for the same reason.
    EXPECT_EQ(report.summary.itemsCleaned, 2);
    EXPECT_EQ(report.exitStatus, 0);
}

TEST(EngineBridgeTest, FreeSpaceChangeTexts)
{
    struct Case {
        std::optional<std::int64_t> before;
        std::optional<std::int64_t> after;
        std::optional<std::string> delta;
    };
    // A loss takes the minus sign U+2212, not a hyphen. No change reads as +0 instead of Zero KB,
    // a gain of 1,536 bytes rounds to +2 KB, and a missing figure on either side leaves the change
    // unset.
    const Case cases[] = {
        { 10'000'000'000, 9'000'000'000, "\u22121 GB" },
        { 5'000, 5'000, "+0" },
        { 1'000, 2'536, "+2 KB" },
        { std::nullopt, 9'000, std::nullopt },
        { 9'000, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        const CleanReport report
            = EngineBridge::cleanReport({}, CleanRunMode::live, c.before, c.after, 0, false, "");
        EXPECT_EQ(report.summary.freeSpaceDeltaText, c.delta);
    }
}

TEST(EngineBridgeTest, CleanupThatFreedNothingShowsZero)
{
    TargetOutcome outcome = emptyRiskyOutcome();
    // An empty removal report adds up to zero, and that zero is shown as an amount instead of
    // being left unset.
    outcome.report = EngineCleanReport {};
    const CleanReport report
        = EngineBridge::cleanReport({ outcome }, CleanRunMode::live, std::nullopt, std::nullopt, 0, false, "");
    EXPECT_EQ(report.summary.trackedCleanupText, "Zero KB") << "a zero reads with its unit";
    EXPECT_EQ(report.summary.trackedCleanupBytes, 0);
    EXPECT_EQ(report.summary.items, 0);
    EXPECT_EQ(report.exitStatus, 0);
}

TEST(EngineBridgeTest, ItemSizeTextFollowsTheSizeBand)
{
    TargetOutcome outcome = emptyRiskyOutcome();
    // The unit is picked before rounding: 999,999 bytes stay in KB and read 1,000 KB, while one
    // byte more reads 1 MB.
    outcome.plan.items = { planItem("mb", 1'000'000, 1), planItem("kb", 999'999, 1), planItem("zero", 0, 0) };
    const CleanSection section = EngineBridge::section(outcome);
    EXPECT_EQ(section.items[0].sizeText, "1 MB");
    EXPECT_EQ(section.items[1].sizeText, "1,000 KB");
    EXPECT_EQ(section.items[2].sizeText, "Zero KB");
}

} // namespace
} // namespace vexo
