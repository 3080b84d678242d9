#include "app/ui/clean/CleanFilter.h"
#include "ui/clean/ReportFixtures.h"

#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using ui::CleanFilter;
using Indices = std::vector<std::size_t>;

// Five items, one of each state, with sizes missing, 0 and positive.
CleanSection mixedSection()
{
    CleanItem chrome = makeItem("Chrome Cache", CleanItemState::planned, 100, "/home/ann/.cache/chrome");
    CleanItem firefox = makeItem("Firefox", CleanItemState::skipped, std::nullopt, "/home/ann/.cache/mozilla");
    firefox.note = "Used within the last 3 days";
    CleanItem logs = makeItem("old-logs", CleanItemState::review, 0);
    logs.details = { "Kept for Review" };
    CleanItem npm = makeItem("npm", CleanItemState::cleaned, 5000, "/home/ann/.npm/_cacache");
    CleanItem info = makeItem("info", CleanItemState::info, -3);
    return makeSection("Caches", { chrome, firefox, logs, npm, info });
}

TEST(CleanFilterTest, StateSizeAndSearchNarrowTogether)
{
    const CleanSection section = mixedSection();
    const std::tuple<std::optional<CleanItemState>, bool, std::string, Indices> cases[] = {
        { std::nullopt, false, "", { 0, 1, 2, 3, 4 } },
        { CleanItemState::review, false, "", { 2 } },
        { CleanItemState::planned, false, "", { 0 } },
        { CleanItemState::info, false, "", { 4 } },
        // A missing size, 0 and a negative size all fail "Sized items only".
        { std::nullopt, true, "", { 0, 3 } },
        { CleanItemState::review, true, "", {} },
        // The search reaches the label, the path, the note and the details, ignoring case.
        { std::nullopt, false, "CACHE", { 0, 1, 3 } },
        { std::nullopt, false, "last 3", { 1 } },
        { std::nullopt, false, "review", { 2 } },
        { std::nullopt, false, "nothing like it", {} },
        // One space is a search of its own: only texts holding a space pass.
        { std::nullopt, false, " ", { 0, 1, 2 } },
        { std::nullopt, true, "cache", { 0, 3 } },
        { CleanItemState::cleaned, true, "NPM", { 3 } },
        { CleanItemState::skipped, false, "chrome", {} },
    };
    for (const auto& [state, sized, search, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "state " << (state ? std::string(rawText(*state)) : "all") << ", sized "
                                        << sized << ", search '" << search << "'");
        EXPECT_EQ(ui::filteredItemIndices(section, CleanFilter { search, state, sized }), expected);
    }
}

TEST(CleanFilterTest, SectionsWithNotesAreListedOnlyWhileNoFilterIsActive)
{
    const CleanReport report = sampleReport();
    const std::vector<ui::ListedSection> unfiltered = ui::listedSections(report, {});
    // The empty "Trash" section is never listed; "Logs" is for its note.
    ASSERT_EQ(unfiltered.size(), 2u);
    EXPECT_EQ(unfiltered[0], (ui::ListedSection { 0, { 0, 1, 2, 3 } }));
    EXPECT_EQ(unfiltered[1], (ui::ListedSection { 1, {} }));

    for (const CleanFilter& filter : { CleanFilter { "chrome", {}, false },
             CleanFilter { "", CleanItemState::planned, false }, CleanFilter { "", {}, true } }) {
        const std::vector<ui::ListedSection> listed = ui::listedSections(report, filter);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].section, 0u);
    }
    EXPECT_TRUE(ui::listedSections(report, CleanFilter { "nothing like it", {}, false }).empty());
}

TEST(CleanFilterTest, TheIndexAndNarrowingListWhatAFullPassLists)
{
    CleanReport report = sampleReport();
    report.sections.push_back(mixedSection());
    const ui::CleanSearchIndex index(report);

    // Typing a search and deleting it again, under each state and size filter:
    // each step, also when it runs only over what the last one listed, lists
    // exactly what a full pass over the report lists.
    const std::vector<std::string> typed
        = { "C", "CA", "CAc", "Cach", "Cache", "Cache ", "Cache x", "Cache ", "Cache", "ca", "", " ", "L", "la" };
    for (const auto& [state, sized] : { std::pair<std::optional<CleanItemState>, bool> { std::nullopt, false },
             { CleanItemState::planned, false }, { std::nullopt, true } }) {
        CleanFilter previous { "", state, sized };
        std::vector<ui::ListedSection> listed = ui::listedSections(index, previous);
        for (const std::string& search : typed) {
            const CleanFilter filter { search, state, sized };
            SCOPED_TRACE(testing::Message() << "search '" << search << "', sized " << sized);
            const bool narrows = ui::narrows(previous, filter);
            listed = ui::listedSections(index, filter, narrows ? &listed : nullptr);
            EXPECT_EQ(listed, ui::listedSections(report, filter));
            previous = filter;
        }
    }
}

TEST(CleanFilterTest, AFilterNarrowsOnlyAnActiveOneWithTheSameStateAndSize)
{
    const CleanFilter chrome { "Chrome", {}, false };
    const std::tuple<CleanFilter, CleanFilter, bool> cases[] = {
        { chrome, CleanFilter { "chrome c", {}, false }, true },
        { chrome, CleanFilter { "XCHROME", {}, false }, true },
        { chrome, chrome, true },
        { chrome, CleanFilter { "chrom", {}, false }, false },
        { chrome, CleanFilter { "chrome", CleanItemState::planned, false }, false },
        { chrome, CleanFilter { "chrome", {}, true }, false },
        // Nothing active lists notes-only sections a search never lists.
        { CleanFilter {}, CleanFilter { "c", {}, false }, false },
        { CleanFilter { "", {}, true }, CleanFilter { "c", {}, true }, true },
    };
    for (const auto& [previous, next, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "'" << previous.search << "' then '" << next.search << "'");
        EXPECT_EQ(ui::narrows(previous, next), expected);
    }
}

TEST(CleanFilterTest, BothCountsCountItemRows)
{
    CleanReport report = sampleReport();
    // The summary counts two removable items and item counts run into the
    // hundreds, yet the list has four rows.
    EXPECT_EQ(report.itemCount(), 2);
    EXPECT_EQ(ui::itemRowCount(report), 4);
    EXPECT_EQ(ui::visibleItemCount(ui::listedSections(report, {})), 4);
    EXPECT_EQ(ui::visibleItemCount(ui::listedSections(report, CleanFilter { "", {}, true })), 2);
    EXPECT_EQ(ui::itemRowCount(CleanReport {}), 0);
}

TEST(CleanFilterTest, AFilterIsActiveWhenAnyPartNarrows)
{
    EXPECT_FALSE(CleanFilter {}.isActive());
    EXPECT_TRUE((CleanFilter { " ", {}, false }.isActive()));
    EXPECT_TRUE((CleanFilter { "", CleanItemState::info, false }.isActive()));
    EXPECT_TRUE((CleanFilter { "", {}, true }.isActive()));
}

} // namespace
} // namespace vexo::uitest
