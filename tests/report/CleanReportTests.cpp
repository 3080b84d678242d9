/*
 * Pins down the rules of the clean report records: which items count towards the reclaimable
 * bytes, when a report is empty, how items are searched, and how records compare and hash. item()
 * builds a single item and reportWith() wraps a list into a one-section report; the tests then
 * change fields on the result and ask again. Figures carried by the summary take precedence over
 * those worked out from the items, so the tests set summary fields only after checking the
 * computed figure.
 */
#include "core/report/CleanReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace vexo {
namespace {

// Leaving out size or count leaves the optional unset, which the tests below treat differently
// from an explicit zero.
CleanItem item(CleanItemState state, std::optional<std::int64_t> size, std::optional<std::int64_t> count = {})
{
    CleanItem result;
    result.label = "item";
    result.state = state;
    result.sizeBytes = size;
    result.count = count;
    return result;
}

CleanReport reportWith(std::vector<CleanItem> items)
{
    CleanReport report;
    CleanSection section;
    section.name = "Caches";
    section.items = std::move(items);
    report.sections.push_back(section);
    return report;
}

TEST(CleanReportTest, ReclaimableBytesPrefersPotentialThenTrackedThenPlannedItems)
{
    CleanReport report = reportWith({ item(CleanItemState::planned, 100), item(CleanItemState::cleaned, 20),
        item(CleanItemState::skipped, 5000), item(CleanItemState::review, 7), item(CleanItemState::planned, {}) });
    // Planned 100 and cleaned 20 make 120. The skipped 5000 and the review 7 stay out, and the
    // planned item without a size adds nothing.
    EXPECT_EQ(report.sections[0].plannedBytes(), 120);
    EXPECT_EQ(report.reclaimableBytes(), 120);
    // Each assignment overrides the figure before it: the tracked 40 replaces the 120 from the
    // items, then the potential 9 replaces the 40 although it is the smallest.
    report.summary.trackedCleanupBytes = 40;
    EXPECT_EQ(report.reclaimableBytes(), 40);
    report.summary.potentialSpaceBytes = 9;
    EXPECT_EQ(report.reclaimableBytes(), 9);
}

TEST(CleanReportTest, ItemCountCountsItemsWithoutCountAsOne)
{
    CleanReport report = reportWith({ item(CleanItemState::planned, 1, 5), item(CleanItemState::planned, 1, 0),
        item(CleanItemState::skipped, 1) });
    // The first item gives 5, the explicit zero gives 0 and the skipped item without a count gives
    // 1. Being skipped keeps an item out of the byte total but not out of this one.
    EXPECT_EQ(report.itemCount(), 6);
    report.summary.items = 2;
    EXPECT_EQ(report.itemCount(), 2);
}

TEST(CleanReportTest, EmptyMeansNoSectionHoldsItemsOrNotes)
{
    CleanReport report;
    EXPECT_TRUE(report.isEmpty());
    CleanSection logs;
    logs.name = "Logs";
    report.sections.push_back(logs);
    // A named section with nothing in it still leaves the report empty. A single note changes
    // that, even one of the kind nothingToClean.
    EXPECT_TRUE(report.isEmpty());
    report.sections[0].notes.push_back(CleanNote { Uuid::random(), CleanNote::Kind::nothingToClean, "x" });
    EXPECT_FALSE(report.isEmpty());
}

TEST(CleanReportTest, CountDescriptionUsesTheUnitOrItems)
{
    // A count of zero is still described; only an unset count yields no text.
    CleanItem withUnit = item(CleanItemState::planned, 1, 0);
    withUnit.countUnit = "files";
    EXPECT_EQ(withUnit.countDescription(), "0 files");
    EXPECT_EQ(item(CleanItemState::planned, 1, 3).countDescription(), "3 items");
    EXPECT_FALSE(item(CleanItemState::planned, 1).countDescription().has_value());
}

TEST(CleanReportTest, MatchesIgnoresCaseAndSearchesLabelPathNoteAndDetails)
{
    CleanItem candidate;
    candidate.label = "com.example.cache";
    candidate.path = "/home/ann/.cache/com.example.cache";
    candidate.note = "Ressource occupée";
    candidate.details = { "/home/ann/.cache", "12 file(s)" };
    EXPECT_TRUE(candidate.matches("EXAMPLE"));
    EXPECT_TRUE(candidate.matches("ann/.CACHE"));
    // Case folding has to reach past ASCII, so that É in the query finds é in the note.
    EXPECT_TRUE(candidate.matches("OCCUPÉE"));
    EXPECT_TRUE(candidate.matches("12 FILE"));
    EXPECT_FALSE(candidate.matches("13 file"));
    // An empty query matches nothing, whereas a plain substring search would find it in any text.
    EXPECT_FALSE(candidate.matches(""));
}

TEST(CleanReportTest, StateAndModeTexts)
{
    struct StateCase {
        CleanItemState state;
        const char* raw;
        const char* exported;
    };
    for (const auto& c : { StateCase { CleanItemState::planned, "planned", "Will clean" },
             StateCase { CleanItemState::cleaned, "cleaned", "Cleaned" },
             StateCase { CleanItemState::review, "review", "Review" },
             StateCase { CleanItemState::skipped, "skipped", "Skipped" },
             StateCase { CleanItemState::info, "info", "Info" } }) {
        EXPECT_EQ(rawText(c.state), c.raw);
        EXPECT_EQ(exportText(c.state), c.exported);
        // The raw text leads back to the same state. Parsing is exact about case, so the
        // capitalised form below gives no value.
        EXPECT_EQ(cleanItemState(c.raw), c.state);
    }
    EXPECT_FALSE(cleanItemState("Planned").has_value());
    EXPECT_FALSE(cleanItemState("").has_value());

    EXPECT_EQ(modeText(CleanRunMode::dryRun), "Preview");
    EXPECT_EQ(modeText(CleanRunMode::live), "Cleanup");
    EXPECT_EQ(modeText(CleanRunMode::testMode), "Test run");
    EXPECT_EQ(modeText(CleanRunMode::unknown), "Run");
    EXPECT_EQ(exportText(CleanNote::Kind::nothingToClean), "Nothing to clean");
    EXPECT_EQ(exportText(CleanNote::Kind::skipped), "Skipped");
    EXPECT_EQ(exportText(CleanNote::Kind::warning), "Warning");
    EXPECT_EQ(exportText(CleanNote::Kind::info), "Note");
}

TEST(CleanReportTest, RecordsCompareByValueIncludingTheirIds)
{
    CleanItem a = item(CleanItemState::planned, 1);
    CleanItem b = a;
    EXPECT_EQ(a, b);
    // The copy kept the id, so a new id alone makes the two differ. Two default sections differ
    // because each gets an id of its own.
    b.id = Uuid::random();
    EXPECT_NE(a, b);
    EXPECT_NE(CleanSection {}.id, CleanSection {}.id);
}

TEST(CleanReportTest, RecordsHashOverEveryField)
{
    CleanItem base = item(CleanItemState::planned, 1, 2);
    base.details = { "/root" };
    EXPECT_EQ(std::hash<CleanItem> {}(base), std::hash<CleanItem> {}(CleanItem(base)));
    // Ten copies share the id of base and are then changed in one field each, so a different hash
    // can come only from that field. A new field in CleanItem needs another variant and a larger
    // vector.
    std::vector<CleanItem> variants(10, base);
    variants[0].id = Uuid::random();
    variants[1].label = "other";
    variants[2].details.push_back("1 file(s)");
    variants[3].count.reset();
    variants[4].countUnit = "files";
    variants[5].sizeBytes = 2;
    variants[6].sizeText = "1 byte";
    variants[7].path = "/root/item";
    variants[8].state = CleanItemState::cleaned;
    variants[9].note = "why";
    std::unordered_set<CleanItem> set { base };
    for (const auto& variant : variants) {
        EXPECT_NE(std::hash<CleanItem> {}(variant), std::hash<CleanItem> {}(base));
        set.insert(variant);
    }
    // Base and ten variants give 11 entries; fewer would mean that two of them compared equal.
    EXPECT_EQ(set.size(), variants.size() + 1);

    const CleanNote note { Uuid::random(), CleanNote::Kind::info, "text" };
    CleanNote otherKind = note;
    otherKind.kind = CleanNote::Kind::warning;
    EXPECT_EQ(std::hash<CleanNote> {}(note), std::hash<CleanNote> {}(CleanNote(note)));
    EXPECT_NE(std::hash<CleanNote> {}(note), std::hash<CleanNote> {}(otherKind));

    CleanSection section;
    section.name = "Caches";
    section.items = { base };
    // The copy keeps id, name and items, so the note alone sets the two sections apart.
    CleanSection withNote = section;
    withNote.notes = { note };
    EXPECT_EQ(std::hash<CleanSection> {}(section), std::hash<CleanSection> {}(CleanSection(section)));
    EXPECT_NE(std::hash<CleanSection> {}(section), std::hash<CleanSection> {}(withNote));
    // The repeated section is dropped as a duplicate, so three values leave two entries.
    EXPECT_EQ((std::unordered_set<CleanSection> { section, withNote, section }.size()), 2u);
}

} // namespace
} // namespace vexo
