#include "app/ui/storage/StorageRules.h"

#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui::storage;
using ui::InlineMessageKind;
using ui::ThemeColor;

AnalyzeEntry entry(std::optional<std::string> name, std::optional<std::int64_t> size,
    std::optional<std::string> path = std::nullopt)
{
    AnalyzeEntry made;
    made.name = std::move(name);
    made.size = size;
    made.path = std::move(path);
    return made;
}

TEST(StorageRules, EntriesSortLargestFirstAndKeepTheReportOrderOfEqualSizes)
{
    const std::vector<AnalyzeEntry> entries { entry("a", 10), entry("b", std::nullopt), entry("c", 30),
        entry("d", 10), entry("e", 0), entry("f", 30) };
    EXPECT_EQ(entriesBySize(entries), (std::vector<std::size_t> { 2, 5, 0, 3, 1, 4 }));
    EXPECT_TRUE(entriesBySize({}).empty());

    AnalyzeReport report;
    EXPECT_EQ(largestEntry(report), std::nullopt);
    report.entries = entries;
    // The first of the two largest.
    EXPECT_EQ(largestEntry(report), 2U);
    report.entries = std::vector<AnalyzeEntry> { entry("x", std::nullopt), entry("y", 0) };
    EXPECT_EQ(largestEntry(report), 0U);
}

TEST(StorageRules, BarsAreScaledToTheLargestTakenAsOneBelowTwo)
{
    const struct {
        std::optional<std::int64_t> largest;
        double scale;
    } scales[] = { { std::nullopt, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 4096, 4096 } };
    for (const auto& row : scales)
        EXPECT_EQ(fractionScale(row.largest), row.scale) << row.largest.value_or(-1);

    EXPECT_EQ(entryFraction(std::nullopt, 4096), 0);
    EXPECT_EQ(entryFraction(1024, 4096), 0.25);
    // A largest entry of 0 bytes: every fraction is against 1.
    EXPECT_EQ(entryFraction(0, fractionScale(0)), 0);
}

TEST(StorageRules, ScanStatesPickTheirMessage)
{
    AnalyzeReport report;
    EXPECT_EQ(scanWarning(report), std::nullopt);
    report.scanStatus = AnalyzeScanState::complete();
    EXPECT_EQ(scanWarning(report), std::nullopt);

    report.scanStatus = AnalyzeScanState::partial();
    auto warning = scanWarning(report);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->kind, InlineMessageKind::warning);
    EXPECT_EQ(warning->title, QStringLiteral("The scan is incomplete"));
    EXPECT_EQ(warning->message,
        QStringLiteral("Some folders could not be read. Give the app Full Disk Access and scan again for a complete "
                       "picture."));

    report.scanStatus = AnalyzeScanState::unavailable();
    warning = scanWarning(report);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->kind, InlineMessageKind::error);
    EXPECT_EQ(warning->title, QStringLiteral("The analyzer could not read this folder"));
    EXPECT_EQ(warning->message,
        QStringLiteral("The path may not exist, or the app may not have permission to read it."));

    report.scanStatus = AnalyzeScanState::unknown("throttled");
    warning = scanWarning(report);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->kind, InlineMessageKind::info);
    EXPECT_EQ(warning->title, QStringLiteral("Scan state: throttled"));
    EXPECT_EQ(warning->message, std::nullopt);
}

TEST(StorageRules, FilesAreDigitsWithoutGroupingAndTheCaptionCountsEntries)
{
    EXPECT_EQ(filesText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(filesText(0), QStringLiteral("0"));
    EXPECT_EQ(filesText(1234567), QStringLiteral("1234567"));

    AnalyzeReport report;
    EXPECT_EQ(entriesCaption(report), QStringLiteral("0 top-level entries"));
    report.entries = std::vector<AnalyzeEntry> { entry("a", 1), entry("b", 2) };
    EXPECT_EQ(entriesCaption(report), QStringLiteral("2 top-level entries"));
}

TEST(StorageRules, RowTextsFollowWhatTheEntryKnows)
{
    const struct {
        AnalyzeEntry entry;
        QString title;
        std::optional<QString> pathLine;
    } rows[] = {
        { entry("Music", 1, "/home/u/Music"), QStringLiteral("Music"), QStringLiteral("/home/u/Music") },
        // A path equal to the name says nothing more.
        { entry("/srv", 1, "/srv"), QStringLiteral("/srv"), std::nullopt },
        { entry(std::nullopt, 1, "/home/u/x"), QStringLiteral("/home/u/x"), QStringLiteral("/home/u/x") },
        { entry(std::nullopt, 1), QStringLiteral("item"), std::nullopt },
        { entry("loose", 1), QStringLiteral("loose"), std::nullopt },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(entryTitle(row.entry), row.title);
        EXPECT_EQ(entryPathLine(row.entry), row.pathLine) << row.title.toStdString();
    }

    AnalyzeEntry folder = entry("Music", 1);
    EXPECT_FALSE(isFolder(folder));
    EXPECT_TRUE(entryHelpText(folder).isEmpty());
    EXPECT_TRUE(entryBadges(folder).empty());
    EXPECT_EQ(lastUsedText(folder), std::nullopt);
    folder.isDir = true;
    folder.insight = true;
    folder.cleanable = true;
    folder.lastAccess = "16 Dec 2026 at 09:41";
    EXPECT_TRUE(isFolder(folder));
    EXPECT_EQ(entryHelpText(folder), QStringLiteral("Double-click to scan this folder"));
    const std::vector<EntryBadge> badges = entryBadges(folder);
    ASSERT_EQ(badges.size(), 2U);
    EXPECT_EQ(badges[0].text, QStringLiteral("insight"));
    EXPECT_EQ(badges[0].tint, ThemeColor::accent);
    EXPECT_EQ(badges[1].text, QStringLiteral("removable"));
    EXPECT_EQ(badges[1].tint, ThemeColor::green);
    EXPECT_EQ(lastUsedText(folder), QStringLiteral("last used 16 Dec 2026 at 09:41"));
    folder.insight = false;
    folder.cleanable = std::nullopt;
    EXPECT_TRUE(entryBadges(folder).empty());
}

TEST(StorageRules, TheFileFilterIgnoresCaseAndAnEmptyOneKeepsAll)
{
    const std::vector<AnalyzeFile> files { { "Movie.MKV", "/m/Movie.MKV", 10 }, { std::nullopt, "/m/x", 5 },
        { "ÜBER.iso", std::nullopt, 3 } };
    EXPECT_EQ(filteredLargeFiles(files, QString()), (std::vector<std::size_t> { 0, 1, 2 }));
    EXPECT_EQ(filteredLargeFiles(files, QStringLiteral("mkv")), std::vector<std::size_t> { 0 });
    EXPECT_EQ(filteredLargeFiles(files, QStringLiteral("über")), std::vector<std::size_t> { 2 });
    EXPECT_TRUE(filteredLargeFiles(files, QStringLiteral("zip")).empty());
    EXPECT_EQ(largeFileTitle(files[1]), QStringLiteral("file"));
}

TEST(StorageRules, FoldersAndScanControls)
{
    const QString home = QStringLiteral("/home/ada");
    EXPECT_EQ(expandedFolder(QStringLiteral("~/Downloads"), home), QStringLiteral("/home/ada/Downloads"));
    EXPECT_EQ(expandedFolder(QStringLiteral("~"), home), home);
    EXPECT_EQ(expandedFolder(QStringLiteral("/srv/~x"), home), QStringLiteral("/srv/~x"));

    QStringList titles;
    QStringList paths;
    for (const QuickFolder& folder : quickFolders(home)) {
        titles.push_back(folder.title);
        paths.push_back(folder.path);
    }
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral("Home"), QStringLiteral("Applications"), QStringLiteral("Library"),
            QStringLiteral("Downloads"), QStringLiteral("Caches") }));
    EXPECT_EQ(paths,
        (QStringList { home, QStringLiteral("/usr"), QStringLiteral("/home/ada/.local/share"),
            QStringLiteral("/home/ada/Downloads"), QStringLiteral("/home/ada/.cache") }));

    AnalyzeReport report;
    const QString field = QStringLiteral("/typed");
    EXPECT_EQ(currentFolder(report, std::nullopt, field), field);
    EXPECT_EQ(currentFolder(report, QStringLiteral("/model"), field), QStringLiteral("/model"));
    report.path = "/report";
    EXPECT_EQ(currentFolder(report, QStringLiteral("/model"), field), QStringLiteral("/report"));

    EXPECT_TRUE(canScanFromControls(false, field));
    EXPECT_FALSE(canScanFromControls(true, field));
    EXPECT_FALSE(canScanFromControls(false, QString()));
    EXPECT_TRUE(canScanFromToolbar(false, false, field));
    EXPECT_FALSE(canScanFromToolbar(false, true, field));
    EXPECT_FALSE(canScanFromToolbar(true, false, field));
    EXPECT_FALSE(canScanFromToolbar(false, false, QString()));
}

} // namespace
} // namespace vexo::uitest
