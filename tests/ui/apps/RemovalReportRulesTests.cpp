/*
 * Checks how the result of a removal run is worded and coloured: four summary tiles, a title, a
 * list of failures and the notes shown beside them. The tests build an EngineCleanReport in memory
 * and pass it to free functions, so nothing is removed and no widget exists. Tiles are read by
 * position: the size in the Trash, the items moved, the failures and the duration.
 */
#include "ui/apps/AppValues.h"

#include "app/model/SystemWording.h"
#include "app/ui/apps/RemovalReportRules.h"

#include <gtest/gtest.h>

namespace vexo::uitest::apps {
namespace {

using namespace ui;
using namespace ui::apps;

// The defaults describe a run of 0.4 seconds that was not cancelled, so a test names only what it
// varies.
EngineCleanReport report(std::vector<EngineRemovalOutcome> outcomes, double duration = 0.4, bool wasCancelled = false)
{
    EngineCleanReport result;
    result.targetID = "uninstall-com.example.atlas";
    result.targetName = "Atlas";
    result.duration = duration;
    result.outcomes = std::move(outcomes);
    result.wasCancelled = wasCancelled;
    return result;
}

TEST(RemovalReportRulesTest, TilesOfARunWithoutFailures)
{
    // Sizes are decimal: 2,500,000 bytes must read 2.5 MB.
    const EngineCleanReport done = report({ outcome("/Applications/Atlas.app", 2'500'000, 40) }, 0.4);
    const auto tiles = reportTiles(done);
    EXPECT_EQ(tiles[0],
        (ReportTile { QStringLiteral("In the Trash"), QStringLiteral("2.5 MB"), QStringLiteral("40 files"),
            QStringLiteral("internaldrive"), ThemeColor::accent }));
    EXPECT_EQ(tiles[1],
        (ReportTile { QStringLiteral("Moved"), QStringLiteral("1"), QStringLiteral("item"), QStringLiteral("trash"),
            ThemeColor::green }));
    EXPECT_EQ(tiles[2],
        (ReportTile { QStringLiteral("Failed"), QStringLiteral("0"), QStringLiteral("nothing left behind"),
            QStringLiteral("checkmark.shield"), ThemeColor::green }));
    EXPECT_EQ(tiles[3],
        (ReportTile { QStringLiteral("Took"), QStringLiteral("0.4s"), std::nullopt, QStringLiteral("clock"),
            ThemeColor::accent }));
    EXPECT_EQ(reportTitleKey(done), QStringLiteral("Removal finished"));
    EXPECT_TRUE(showsTrashNote(done));
    EXPECT_FALSE(showsStopWarning(done));
    EXPECT_TRUE(failedEntries(done).empty());
}

TEST(RemovalReportRulesTest, FailuresCountNothingAndAreListedWithTheirReasons)
{
    // Only /a and /c carry no reason, so they alone make up the first two tiles: 1,000 + 2,000
    // bytes is 3 KB, 1 + 2 is 3 files, and 2 items moved. The 65 seconds become 1m 5s.
    const EngineCleanReport mixed = report({ outcome("/a", 1'000, 1), outcome("/b", 0, 0, "Permission denied."),
                                               outcome("/c", 2'000, 2), outcome("/d", 0, 0, "No longer exists.") },
        65);
    const auto tiles = reportTiles(mixed);
    EXPECT_EQ(tiles[0].value, QStringLiteral("3 KB"));
    EXPECT_EQ(tiles[0].caption, QStringLiteral("3 files"));
    EXPECT_EQ(tiles[1].value, QStringLiteral("2"));
    EXPECT_EQ(tiles[1].caption, QStringLiteral("items"));
    EXPECT_EQ(tiles[2],
        (ReportTile { QStringLiteral("Failed"), QStringLiteral("2"), QStringLiteral("see the list"),
            QStringLiteral("exclamationmark.triangle"), ThemeColor::orange }));
    EXPECT_EQ(tiles[3].value, QStringLiteral("1m 5s"));
    // Failures keep the order of the outcomes.
    EXPECT_EQ(failedEntries(mixed),
        (std::vector<FailedEntry> { { QStringLiteral("/b"), QStringLiteral("Permission denied.") },
            { QStringLiteral("/d"), QStringLiteral("No longer exists.") } }));
}

TEST(RemovalReportRulesTest, WhatFlatpakUninstalledIsNotCountedAsInTheTrash)
{
    // The 80 MB and 900 files are far larger than the second outcome's figures, so they would show
    // at once if they leaked into the Trash tile.
    EngineRemovalOutcome byFlatpak = outcome("/h/.local/share/flatpak/app/org.example.Notes", 80'000'000, 900);
    byFlatpak.wasUninstalled = true;
    const EngineCleanReport both = report({ byFlatpak, outcome("/h/.var/app/org.example.Notes", 2'000, 2) });
    const auto tiles = reportTiles(both);
    EXPECT_EQ(tiles[0].value, QStringLiteral("2 KB"));
    EXPECT_EQ(tiles[0].caption, QStringLiteral("2 files"));
    EXPECT_EQ(tiles[1].value, QStringLiteral("1"));
    EXPECT_TRUE(showsUninstallNote(both));
    EXPECT_TRUE(showsTrashNote(both));

    // With nothing but an uninstalled outcome the Trash tile falls to zero and the Trash note
    // goes, although the run itself succeeded.
    const EngineCleanReport alone = report({ byFlatpak });
    EXPECT_EQ(reportTiles(alone)[0].value, QStringLiteral("Zero KB"));
    EXPECT_EQ(reportTiles(alone)[1].value, QStringLiteral("0"));
    EXPECT_TRUE(showsUninstallNote(alone));
    EXPECT_FALSE(showsTrashNote(alone));
    EXPECT_FALSE(showsUninstallNote(report({ outcome("/a", 1, 1) })));
}

TEST(RemovalReportRulesTest, TheTrashTileWordsItsFileCountInThisSystemsWords)
{
    // Stays in scope over the loop, so the captions are worded while this object exists.
    const SystemWording wording;
    // Zero takes the plural; only exactly one file takes the singular.
    const std::pair<std::int64_t, const char*> cases[] = { { 0, "0 files" }, { 1, "1 file" }, { 12, "12 files" } };
    for (const auto& [files, caption] : cases) {
        const auto tiles
            = reportTiles(report({ outcome("/Library/Preferences/com.example.atlas.plist", 4'096, files) }));
        EXPECT_EQ(tiles[0].caption, QString::fromUtf8(caption)) << files;
    }
}

TEST(RemovalReportRulesTest, ARunThatMovedNothing)
{
    // The empty outcomes suppress the Trash note, while the cancelled flag alone switches the
    // title and brings the warning. A duration of 0.05 seconds is shown as 0.1s, not as zero.
    const EngineCleanReport nothing = report({}, 0.05, true);
    const auto tiles = reportTiles(nothing);
    EXPECT_EQ(tiles[0].value, QStringLiteral("Zero KB"));
    EXPECT_EQ(tiles[1].value, QStringLiteral("0"));
    EXPECT_EQ(tiles[1].caption, QStringLiteral("items"));
    EXPECT_EQ(tiles[3].value, QStringLiteral("0.1s"));
    EXPECT_EQ(reportTitleKey(nothing), QStringLiteral("Removal stopped"));
    EXPECT_FALSE(showsTrashNote(nothing));
    EXPECT_TRUE(showsStopWarning(nothing));
}

} // namespace
} // namespace vexo::uitest::apps
