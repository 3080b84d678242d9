/*
 * Checks the rules behind the history page without building any widget: the texts for counts,
 * limits, log paths and rows, what a row offers to copy, what the filter matches and where
 * dividers go. Most tests hand plain history values to one function and compare the result. The
 * divider test also goes through the two list models, because the last visible row, and with it
 * the answer, depends on the filter.
 */
#include "ui/harness/FakeTranslation.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryRules.h"

#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui::history;

// Decodes as UTF-8, since the expected texts hold characters such as the middle dot, the dash and
// accented letters.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Size and raw text are fixed, and so is the time unless given. Two deletions made with the same
// path and command are therefore equal in every field, which the divider test relies on.
ActivityHistory::Deletion deletion(std::optional<std::string> path, std::optional<std::string> command,
    std::optional<std::string> timestamp = "Dec 15, 2026 at 9:00 AM")
{
    return { timestamp, path, "4 KB", command, "removed" };
}

TEST(HistoryRules, CountsCoverTheWholeHistory)
{
    EXPECT_EQ(countsText(std::nullopt), text("0 sessions · 0 deletions"));
    EXPECT_EQ(countsText(ActivityHistory {}), text("0 sessions · 0 deletions"));
    ActivityHistory history;
    // Default-made entries are enough, as the counts depend on the number of entries and not on
    // their content.
    history.sessions = std::vector<ActivityHistory::Session>(3);
    history.deletions = std::vector<ActivityHistory::Deletion>(12);
    EXPECT_EQ(countsText(history), text("3 sessions · 12 deletions"));
}

TEST(HistoryRules, LimitEntriesAndLogPaths)
{
    EXPECT_EQ(limitEntryText(25), text("25 entries"));
    EXPECT_TRUE(logPathLines(std::nullopt).empty());
    EXPECT_EQ(logPathLines(ActivityHistory::LogPaths { "/h/history.json", "/h/history.json" }),
        (std::vector<QString> { text("operations: /h/history.json"), text("deletions: /h/history.json") }));
    // A missing path drops its line instead of leaving a label with nothing behind it.
    EXPECT_EQ(logPathLines(ActivityHistory::LogPaths { std::nullopt, "/h/d.json" }),
        std::vector<QString> { text("deletions: /h/d.json") });
}

TEST(HistoryRules, EmptyTexts)
{
    EXPECT_EQ(
        emptySessionsText(), text("No cleanup sessions have been recorded yet. Run a cleanup and it appears here."));
    EXPECT_EQ(emptyDeletionsText(false), translated("Nothing has been deleted on this Mac yet."));
    EXPECT_EQ(emptyDeletionsText(true), text("No deletions match the filter."));
}

TEST(HistoryRules, SessionRowsHaveTheirFallbacksAndTheRawCopyOnlyWithARawText)
{
    // Times given as seconds since 1970 are formatted: 1700000000 is 22:13:20 UTC on November 14,
    // 2023. The end comes 90 seconds later, and those one and a half minutes are shown as 2 min.
    const ActivityHistory::Session full { "Cleanup", "1700000000", "1700000090", 3, "16 KB", 16096,
        "--target caches (1 failed)" };
    const SessionRowTexts row = sessionRowTexts(full);
    EXPECT_EQ(row.command, text("Cleanup"));
    EXPECT_EQ(row.time, text("Nov 14, 2023 at 10:13 PM · 2 min"));
    EXPECT_EQ(row.items, text("3 items"));
    EXPECT_EQ(row.size, text("16 KB"));
    EXPECT_EQ(
        copyActions(row), (std::vector<CopyAction> { { text("Copy raw entry"), text("--target caches (1 failed)") } }));
    EXPECT_EQ(row.id, full.id());

    const SessionRowTexts bare = sessionRowTexts(ActivityHistory::Session {});
    EXPECT_EQ(bare.command, text("session"));
    EXPECT_EQ(bare.time, text("unknown time"));
    EXPECT_EQ(bare.items, std::nullopt);
    EXPECT_EQ(bare.size, text("—"));
    EXPECT_TRUE(copyActions(bare).empty());

    // Display texts as the history gives them are shown joined, not read.
    ActivityHistory::Session stored;
    stored.startedAt = "Dec 15, 2026 at 9:00 AM";
    stored.endedAt = "Dec 15, 2026 at 9:01 AM";
    EXPECT_EQ(sessionRowTexts(stored).time, text("Dec 15, 2026 at 9:00 AM → Dec 15, 2026 at 9:01 AM"));

    // In effect from here to the end of the test, so the English expectations have to come before
    // it. The stored command stays English and is translated when the row is made; the fallback
    // word is translated too.
    FakeTranslation german(
        { { text("Empty Trash"), text("Papierkorb leeren") }, { text("session"), text("Sitzung") } });
    ActivityHistory::Session trash;
    trash.command = "Empty Trash";
    EXPECT_EQ(sessionRowTexts(trash).command, text("Papierkorb leeren"));
    EXPECT_EQ(sessionRowTexts({}).command, text("Sitzung"));
}

TEST(HistoryRules, DeletionRowsOfferWhatTheyHave)
{
    const DeletionRowTexts full = deletionRowTexts(deletion("/Users/a/Library/Caches/x", "Cleanup", "1700000000"));
    EXPECT_EQ(full.path, text("/Users/a/Library/Caches/x"));
    EXPECT_EQ(full.time, text("Nov 14, 2023 at 10:13 PM"));
    EXPECT_EQ(full.command, text("Cleanup"));
    EXPECT_EQ(full.size, text("4 KB"));
    // The order matters, as the menu lists the actions this way: the path first, then the raw
    // entry.
    EXPECT_EQ(copyActions(full),
        (std::vector<CopyAction> {
            { text("Copy path"), text("/Users/a/Library/Caches/x") }, { text("Copy raw entry"), text("removed") } }));

    ActivityHistory::Deletion pathOnly;
    pathOnly.path = "/tmp/x";
    const DeletionRowTexts noRaw = deletionRowTexts(pathOnly);
    EXPECT_EQ(copyActions(noRaw), (std::vector<CopyAction> { { text("Copy path"), text("/tmp/x") } }));
    EXPECT_EQ(noRaw.time, std::nullopt);
    EXPECT_EQ(noRaw.command, std::nullopt);
    EXPECT_EQ(noRaw.size, text("—"));

    const DeletionRowTexts nothing = deletionRowTexts(ActivityHistory::Deletion {});
    // The fallback is for display alone: it is not offered as a path to copy, which the next line
    // checks.
    EXPECT_EQ(nothing.path, text("unknown path"));
    EXPECT_TRUE(copyActions(nothing).empty());
}

TEST(HistoryRules, TheFilterIsCaseBlindUntrimmedAndFallsBackToTheCommand)
{
    // A missing path or command is given as nullopt, which is not the same as an empty text.
    struct Case {
        const char* typed;
        std::optional<std::string> path;
        std::optional<std::string> command;
        bool matches;
    };
    // A single space finds nothing in the Caches row, although its time and its size "4 KB"
    // contain spaces, so the filter looks at the path and the command and not at the other texts.
    // The accented case shows that ignoring case reaches beyond ASCII.
    const Case cases[] = {
        { "", std::nullopt, std::nullopt, true },
        { "LIBRARY", "/Users/a/Library/Caches/x", "Cleanup", true },
        { "caches/X", "/Users/a/Library/Caches/x", "Cleanup", true },
        { "trash", "/Users/a/Documents/report.pdf", "Empty Trash", true },
        { "TRASH", std::nullopt, "Empty Trash", true },
        { "trash", "/Users/a/Library/Caches/x", "Cleanup", false },
        // Spaces count, at either end too.
        { " ", "/Users/a/Library/Caches/x", "Cleanup", false },
        { " ", "/Users/a/My Files/x", "Cleanup", true },
        { " ", "/Users/a/x", "Empty Trash", true },
        { " library", "/Users/a/Library", "Cleanup", false },
        // A missing path or command never matches, not even the fallback texts.
        { "unknown", std::nullopt, std::nullopt, false },
        { "session", "/x", std::nullopt, false },
        { "ÉTÉ", "/Users/a/été/x", "Cleanup", true },
    };
    for (const Case& c : cases) {
        // Names the typed text in a failure's message, since the cases share one check.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(matchesFilter(deletionRowTexts(deletion(c.path, c.command)), filterQuery(text(c.typed))), c.matches);
    }
}

TEST(HistoryRules, ADividerFollowsEveryRowButThoseSharingTheLastRowsId)
{
    // The second argument is the id of the last row. A row that has the same id counts as the last
    // one and gets no divider.
    EXPECT_TRUE(showsDivider("a", "b"));
    EXPECT_FALSE(showsDivider("b", "b"));

    // Two paths removed in the same minute share an id; as the last two rows
    // neither gets a divider, and the filter's last row decides.
    HistoryDeletionsModel model;
    model.setDeletions({ deletion("/a", "Cleanup"), deletion("/b", "Cleanup"), deletion("/b", "Cleanup"),
        deletion("/c", "Empty Trash") });
    // Holds the model by reference, so each call reads the rows left by the filter set at that
    // moment.
    const auto dividers = [&model] {
        std::vector<bool> shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown.push_back(model.index(row).data(dividerRole).toBool());
        return shown;
    };
    // The last row is /c, so the two equal /b rows keep their dividers. Under the filter below /c
    // is gone, a /b row is last, and both lose them.
    EXPECT_EQ(dividers(), (std::vector<bool> { true, true, true, false }));
    model.setFilter(text("CLEANUP"));
    EXPECT_EQ(model.rowCount(), 3);
    // The total still counts the row that the filter hides.
    EXPECT_EQ(model.totalCount(), 4);
    EXPECT_EQ(dividers(), (std::vector<bool> { true, false, false }));
    model.setFilter(text("nothing"));
    EXPECT_EQ(model.rowCount(), 0);

    HistorySessionsModel sessions;
    ActivityHistory::Session run { "Cleanup", "Dec 15, 2026 at 9:00 AM", std::nullopt, 1, "1 KB", 1000, "-x" };
    ActivityHistory::Session other;
    other.command = "Other";
    // The first two runs share the last one's id, so they get no divider either, though another
    // run stands between them and the end.
    sessions.setSessions({ run, run, other, run });
    std::vector<bool> shown;
    for (int row = 0; row < sessions.rowCount(); ++row)
        shown.push_back(sessions.index(row).data(dividerRole).toBool());
    EXPECT_EQ(shown, (std::vector<bool> { false, false, true, false }));
}

} // namespace
} // namespace vexo::uitest
