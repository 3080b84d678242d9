#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "ui/clean/ReportFixtures.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui;
using namespace Qt::Literals::StringLiterals;

const EngineTarget& catalogTarget(const std::string& id)
{
    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        if (target.id == id)
            return target;
    }
    throw std::out_of_range(id);
}

TEST(CleanRulesTest, TheBadgeSaysWhatTheReportShows)
{
    const std::tuple<std::optional<CleanRunMode>, bool, TintedText> cases[] = {
        { std::nullopt, true, { u"No results yet"_s, ThemeColor::secondary, 0.12 } },
        { std::nullopt, false, { u"No results yet"_s, ThemeColor::secondary, 0.12 } },
        { CleanRunMode::live, false, { u"Live results"_s, ThemeColor::green, 0.18 } },
        // A live report the model still marks as a preview reads by its mode.
        { CleanRunMode::live, true, { u"Cleanup"_s, ThemeColor::accent, 0.15 } },
        { CleanRunMode::dryRun, true, { u"Preview"_s, ThemeColor::accent, 0.15 } },
        { CleanRunMode::dryRun, false, { u"Preview"_s, ThemeColor::accent, 0.15 } },
        { CleanRunMode::testMode, false, { u"Test run"_s, ThemeColor::accent, 0.15 } },
        { CleanRunMode::unknown, false, { u"Run"_s, ThemeColor::accent, 0.15 } },
    };
    for (const auto& [mode, dryRun, expected] : cases) {
        SCOPED_TRACE(expected.text.toStdString());
        EXPECT_EQ(modeBadge(mode, dryRun), expected);
    }
}

TEST(CleanRulesTest, ThePurposeTextFollowsTheRunThenTheReport)
{
    const QString working = translated(
        "Working… You can keep using your Mac. Press Stop at any time; anything not yet removed stays where it is.");
    EXPECT_EQ(purposeText(true, std::nullopt, true), working);
    EXPECT_EQ(purposeText(true, CleanRunMode::live, false), working);
    EXPECT_EQ(purposeText(false, std::nullopt, true),
        QStringLiteral("A preview shows exactly what would be deleted and how much space it frees. Nothing is removed "
                       "until you press Clean now."));
    EXPECT_EQ(purposeText(false, CleanRunMode::live, false),
        QStringLiteral(
            "These are the results of a real cleanup. Removed items are listed with the space they gave back."));
    EXPECT_EQ(purposeText(false, CleanRunMode::dryRun, true),
        QStringLiteral("This is a preview: nothing has been deleted. Press Clean now to remove these items for real."));
}

TEST(CleanRulesTest, TheLastRunReadsCancelledFailedOrFinishedWithItsDuration)
{
    RunSummary run;
    run.startedAt = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    run.finishedAt = run.startedAt.addMSecs(65'000);
    EXPECT_EQ(lastRunTexts(run), (LastRunTexts { u"Finished"_s, ThemeColor::secondary, AppModel::format(65) }));
    run.status = 1;
    EXPECT_EQ(lastRunTexts(run).status, QStringLiteral("Failed"));
    EXPECT_EQ(lastRunTexts(run).statusColor, ThemeColor::orange);
    run.wasCancelled = true;
    EXPECT_EQ(lastRunTexts(run).status, QStringLiteral("Cancelled"));
    EXPECT_EQ(lastRunTexts(run).statusColor, ThemeColor::orange);
    run.finishedAt = run.startedAt.addMSecs(400);
    EXPECT_EQ(lastRunTexts(run).duration, QStringLiteral("0.4s"));
}

TEST(CleanRulesTest, WhileARunGoesTheHeaderSaysSoNotWhatTheLastRunWas)
{
    RunSummary finished;
    finished.startedAt = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    finished.finishedAt = finished.startedAt.addMSecs(500);
    const TintedText running { u"Running"_s, ThemeColor::accent, 0.15 };
    EXPECT_EQ(headerBadge(true, CleanRunMode::dryRun, true), running);
    EXPECT_EQ(headerBadge(true, std::nullopt, true), running);
    EXPECT_EQ(headerLastRun(finished, true), std::nullopt);
    // Once it has ended, the report's mode and the run's end again.
    EXPECT_EQ(headerBadge(false, CleanRunMode::dryRun, true), modeBadge(CleanRunMode::dryRun, true));
    EXPECT_EQ(headerLastRun(finished, false), lastRunTexts(finished));
    EXPECT_EQ(headerLastRun(std::nullopt, false), std::nullopt);
}

TEST(CleanRulesTest, EarlierIsWhatOtherRunsFreedNeverThisRunAgain)
{
    CleanReport report;
    report.mode = CleanRunMode::live;
    report.summary.trackedCleanupBytes = 83'700'000;
    report.summary.trackedCleanupText = "83.7 MB";
    const struct {
        std::int64_t total;
        std::int64_t earlier;
        const char* shown;
    } cases[] = {
        { 90'300'000, 6'600'000, "6.6 MB" },
        // The first cleanup ever: nothing before it.
        { 83'700'000, 0, "Zero KB" },
        // A total set lower since (another copy, a reset) never goes below 0.
        { 1'000, 0, "Zero KB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(freedEarlier(report, c.total), c.earlier);
        const auto rows = summaryDetailRows(report, false, c.total);
        const auto earlier = std::find_if(
            rows.begin(), rows.end(), [](const auto& row) { return row.first == u"Already reclaimed earlier"_s; });
        ASSERT_NE(earlier, rows.end());
        EXPECT_EQ(earlier->second, QString::fromUtf8(c.shown));
    }
    // A preview has no such row.
    report.summary.trackedCleanupBytes.reset();
    report.summary.trackedCleanupText.reset();
    for (const auto& [label, value] : summaryDetailRows(report, true, 90'300'000))
        EXPECT_NE(label, u"Already reclaimed earlier"_s);
}

TEST(CleanRulesTest, ThePickerSummaryCountsSelectedAgainstShownTargets)
{
    const std::vector<EngineTarget> none;
    const std::vector<EngineTarget> withTrash { catalogTarget("user-caches"), catalogTarget("trash") };
    EXPECT_EQ(pickerSummary(none, 30, 5, false), QStringLiteral("0 of 30 kinds of files selected"));
    EXPECT_EQ(pickerSummary(none, 30, 5, true), QStringLiteral("0 of 35 kinds of files selected"));
    EXPECT_EQ(pickerSummary(withTrash, 30, 5, false),
        QStringLiteral("2 of 30 kinds of files selected · includes emptying the Trash"));
}

TEST(CleanRulesTest, UserTargetsAreGroupedInCategoryOrder)
{
    const std::vector<TargetGroup> groups = targetGroups(EngineCatalog::userTargets());
    std::vector<EngineTarget::Category> categories;
    std::size_t targets = 0;
    for (const TargetGroup& group : groups) {
        categories.push_back(group.category);
        targets += group.targets.size();
        for (const EngineTarget& target : group.targets) {
            EXPECT_EQ(target.category, group.category) << target.id;
            EXPECT_EQ(target.access, EngineTarget::Access::user) << target.id;
        }
    }
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end()));
    EXPECT_EQ(std::adjacent_find(categories.begin(), categories.end()), categories.end());
    EXPECT_EQ(targets, EngineCatalog::userTargets().size());
    // Within a group, catalog order.
    EXPECT_EQ(groups.front().targets.front().id, EngineCatalog::userTargets().front().id);

    using Category = EngineTarget::Category;
    const std::pair<Category, const char*> symbols[] = { { Category::caches, "shippingbox" },
        { Category::logs, "doc.text.magnifyingglass" }, { Category::trash, "trash" }, { Category::developer, "hammer" },
        { Category::browsers, "safari" }, { Category::system, "gearshape.2" } };
    for (const auto& [category, symbol] : symbols)
        EXPECT_EQ(categorySymbol(category), QLatin1String(symbol));
}

TEST(CleanRulesTest, RowsBadgeTargetsToCheckAndTheTrash)
{
    EngineTarget target = catalogTarget("user-caches");
    EXPECT_TRUE(targetBadges(target).empty());
    target.isSafeByDefault = false;
    EXPECT_EQ(targetBadges(target), (std::vector<TintedText> { { u"Check first"_s, ThemeColor::orange, 0.18 } }));
    target.id = "trash";
    EXPECT_EQ(targetBadges(target),
        (std::vector<TintedText> {
            { u"Check first"_s, ThemeColor::orange, 0.18 }, { u"Permanent"_s, ThemeColor::red, 0.15 } }));
    EXPECT_EQ(targetBadges(catalogTarget("trash")).back().text, QStringLiteral("Permanent"));
}

TEST(CleanRulesTest, TheStateMenuHasSixEntries)
{
    const std::vector<StateFilterEntry> entries = stateFilterEntries();
    const std::pair<const char*, std::optional<CleanItemState>> expected[]
        = { { "All states", std::nullopt }, { "Planned", CleanItemState::planned },
              { "Cleaned", CleanItemState::cleaned }, { "Needs review", CleanItemState::review },
              { "Skipped", CleanItemState::skipped }, { "Information", CleanItemState::info } };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXPECT_EQ(entries[index].text, QLatin1String(expected[index].first));
        EXPECT_EQ(entries[index].state, expected[index].second);
    }
    EXPECT_EQ(itemCountText(12, 40), QStringLiteral("12 of 40 items"));
}

TEST(CleanRulesTest, AnItemShowsItsSizeTextThenItsBytesThenADash)
{
    CleanItem item = makeItem("Chrome", CleanItemState::planned);
    const std::tuple<std::optional<std::string>, std::optional<std::int64_t>, const char*, ThemeColor> cases[] = {
        { "about 3 MB", 5, "about 3 MB", ThemeColor::primary },
        { "about 3 MB", std::nullopt, "about 3 MB", ThemeColor::tertiary },
        { std::nullopt, 1'500'000, "1.5 MB", ThemeColor::primary },
        { std::nullopt, 1, "1 byte", ThemeColor::primary },
        // Zero bytes is a size, drawn in the primary colour, but reads as a dash.
        { std::nullopt, 0, "—", ThemeColor::primary },
        { std::nullopt, std::nullopt, "—", ThemeColor::tertiary },
    };
    for (const auto& [text, bytes, shown, color] : cases) {
        SCOPED_TRACE(shown);
        item.sizeText = text;
        item.sizeBytes = bytes;
        EXPECT_EQ(itemSizeText(item), QString::fromUtf8(shown));
        EXPECT_EQ(itemSizeColor(item), color);
        EXPECT_EQ(copyLineText(item), QStringLiteral("Chrome — ") + QString::fromUtf8(shown));
    }
}

TEST(CleanRulesTest, DotsAndNotesTakeTheirStateColours)
{
    EXPECT_EQ(stateDotColor(CleanItemState::planned), (DotColor { ThemeColor::accent }));
    EXPECT_EQ(stateDotColor(CleanItemState::cleaned), (DotColor { ThemeColor::green }));
    EXPECT_EQ(stateDotColor(CleanItemState::review), (DotColor { ThemeColor::orange }));
    EXPECT_EQ(stateDotColor(CleanItemState::skipped), (DotColor { ThemeColor::secondary, 0.6 }));
    EXPECT_EQ(stateDotColor(CleanItemState::info), (DotColor { ThemeColor::secondary }));

    EXPECT_EQ(noteLook(CleanNote::Kind::warning), (NoteLook { u"exclamationmark.triangle"_s, ThemeColor::orange }));
    for (auto kind : { CleanNote::Kind::nothingToClean, CleanNote::Kind::skipped, CleanNote::Kind::info })
        EXPECT_EQ(noteLook(kind), (NoteLook { u"info.circle"_s, ThemeColor::secondary }));

    EXPECT_EQ(sectionCountText(7), QStringLiteral("7"));
    EXPECT_EQ(sectionPlannedText(0), std::nullopt);
    EXPECT_EQ(sectionPlannedText(2'500'000), QStringLiteral("2.5 MB"));
}

TEST(CleanRulesTest, TheAmountFallsBackFromTextsToBytesToADash)
{
    CleanReport report;
    report.sections.push_back(makeSection("Caches", { makeItem("a", CleanItemState::skipped, 9000) }));
    EXPECT_EQ(summaryAmountText(report), QStringLiteral("—"));
    report.summary.potentialSpaceBytes = 4'000'000;
    EXPECT_EQ(summaryAmountText(report), QStringLiteral("4 MB"));
    report.sections[0].items.push_back(makeItem("b", CleanItemState::planned, 1'200'000));
    EXPECT_EQ(summaryAmountText(report), QStringLiteral("1.2 MB"));
    report.summary.trackedCleanupText = "3 GB";
    EXPECT_EQ(summaryAmountText(report), QStringLiteral("3 GB"));
    report.summary.potentialSpaceText = "5 GB";
    EXPECT_EQ(summaryAmountText(report), QStringLiteral("5 GB"));

    EXPECT_EQ(summaryTitle(report), QStringLiteral("Summary"));
    report.summary.headline = "Preview";
    EXPECT_EQ(summaryTitle(report), QStringLiteral("Preview"));
    report.mode = CleanRunMode::live;
    EXPECT_EQ(reclaimableCaption(report, false), QStringLiteral("reclaimed in this run"));
    EXPECT_EQ(reclaimableCaption(report, true), QStringLiteral("can be removed"));
    EXPECT_EQ(summaryNoteLine("Nothing was removed."), QStringLiteral("• Nothing was removed."));
}

TEST(CleanRulesTest, ItemsCleanedIsListedOnlyAfterALiveRun)
{
    CleanReport report = sampleReport();
    report.summary.potentialSpaceText = "55.5 MB";
    report.summary.potentialSpaceIsPartial = true;
    report.summary.freeSpaceText = "112.5 GB";
    report.summary.freeSpaceDeltaText = "+55.5 MB";
    using Rows = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(summaryDetailRows(report, true, 0),
        (Rows { { u"Space that can be freed"_s, u"55.5 MB (partial)"_s }, { u"Items in this run"_s, u"2"_s },
            { u"Categories"_s, u"3"_s }, { u"Free space before"_s, u"112.4 GB"_s },
            { u"Free space after"_s, u"112.5 GB"_s } }));
    const Rows live = summaryDetailRows(report, false, 0);
    ASSERT_EQ(live.size(), 7u);
    EXPECT_EQ(live[2], (std::pair<QString, QString> { u"Items cleaned"_s, u"0"_s }));
    EXPECT_EQ(live.back(), (std::pair<QString, QString> { u"Freed"_s, u"+55.5 MB"_s }));
    EXPECT_TRUE(summaryDetailRows(CleanReport {}, false, 0).empty());
}

TEST(CleanRulesTest, FreedSaysWhatTheRunRemovedNeverANegativeChange)
{
    // The run removed 159.9 MB while another program wrote 300 MB.
    CleanReport report = sampleReport();
    report.mode = CleanRunMode::live;
    report.summary.freeSpaceDeltaText = "\u2212140.1 MB";
    const auto freed = [&report] {
        for (const auto& [label, value] : summaryDetailRows(report, false, 0)) {
            if (label == u"Freed"_s)
                return std::optional<QString>(value);
        }
        return std::optional<QString>();
    };
    EXPECT_EQ(freed(), std::nullopt);
    report.summary.trackedCleanupBytes = 159'900'000;
    report.summary.trackedCleanupText = "159.9 MB";
    ASSERT_TRUE(freed());
    EXPECT_EQ(freed()->remove(QChar(0x00A0)).remove(u' '), u"159.9MB"_s);
}

TEST(CleanRulesTest, TheEmptyListSaysWhetherAnythingWasFound)
{
    EXPECT_EQ(emptySectionsText(CleanReport {}), translated("Nothing to clean. Your Mac is already tidy."));
    EXPECT_EQ(emptySectionsText(sampleReport()), QStringLiteral("No items match the current filter."));
}

} // namespace
} // namespace vexo::uitest
