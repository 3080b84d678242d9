/*
 * Drives the applications screen through whole removals and then checks the Trash, the report, the
 * notice, the action bar and the list of applications. The tests show the screen, inspect an
 * application, start the removal, wait for its end and read the widgets and the model.
 * removeAndWait() does the middle part in one step. Tests that must act while a removal is going
 * hold the engine's removal call instead, click the button themselves and release the call later.
 * A null report, notice or note pointer means that the part is not on the screen.
 */
#include "ui/apps/ApplicationsFixture.h"

#include "qtsupport/EventLoop.h"

#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/ApplicationHeaderCard.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/apps/RemovalReportRules.h"
#include "app/ui/apps/TintedButton.h"
#include "app/ui/apps/UninstallReportView.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QTest>

namespace vexo::uitest::apps {
namespace {

using namespace ui;
using namespace ui::apps;

using RemovalScreenTest = ApplicationsScreenTest;

TEST_F(RemovalScreenTest, MovesTheBundleAndTickedLeftoversToTheTrashAndReports)
{
    showScreen();
    inspect("Atlas");
    removeAndWait();

    // The bundle, the cache folder and the preferences file are ticked without any click from the
    // test, so they are what moves.
    EXPECT_EQ(
        trashedNames(), (std::vector<std::string> { "Atlas.app", "com.example.atlas", "com.example.atlas.plist" }));
    // Support data and logs start unticked, so they must still be on disk.
    EXPECT_TRUE(std::filesystem::exists(atlasSupport()));
    EXPECT_TRUE(std::filesystem::exists(atlasLogs()));

    RemovalDetailColumn* detail = screen().detailColumn();
    UninstallReportView* report = detail->report();
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->shownTitle(), QStringLiteral("Removal finished"));
    EXPECT_EQ(report->applicationRow()->shownValue(), QStringLiteral("Atlas"));
    ASSERT_EQ(report->tiles().size(), 4);
    // Every file that moved: the bundle's three, the cache's two and the
    // preferences file, which is one file of its own.
    EXPECT_EQ(report->tiles()[0]->shownCaption(), QStringLiteral("6 files"));
    // This tile counts moved items, not files: the bundle, the cache folder and the preferences
    // file make 3, although they hold 6 files.
    EXPECT_EQ(report->tiles()[1]->shownValue(), QStringLiteral("3"));
    EXPECT_EQ(report->tiles()[1]->shownCaption(), QStringLiteral("items"));
    EXPECT_EQ(report->tiles()[2]->shownValue(), QStringLiteral("0"));
    EXPECT_EQ(report->tiles()[2]->shownCaption(), QStringLiteral("nothing left behind"));
    ASSERT_NE(report->trashNote(), nullptr);
    EXPECT_EQ(report->stopWarning(), nullptr);
    EXPECT_EQ(report->failuresHeading(), nullptr);
    EXPECT_EQ(detail->notice(), nullptr);

    // The application left the list; the detail column stays on it, with no row highlighted.
    EXPECT_EQ(listedNames(), (std::vector<std::string> { "Delta", "Cinder", "Ember", "Maps" }));
    EXPECT_EQ(screen().appColumn()->footerText(), QStringLiteral("4 of 4 applications"));
    for (int row = 0; row < screen().appColumn()->listModel()->rowCount(); ++row)
        EXPECT_FALSE(screen().appColumn()->listModel()->isChosen(row));
    EXPECT_EQ(detail->header()->nameLabel()->text(), QStringLiteral("Atlas"));
}

TEST_F(RemovalScreenTest, AnApplicationInTheTrashIsOfferedForRemovalNoMoreUntilAnotherIsChosen)
{
    showScreen();
    inspect("Atlas");
    RemovalDetailColumn* detail = screen().detailColumn();
    RemovalActionBar* bar = detail->actionBar();
    // Enabled before the removal, so the disabled state checked afterwards is an effect of the
    // removal.
    ASSERT_TRUE(bar->moveButton()->isEnabled());
    removeAndWait();
    // Kept to compare with the Trash after the second attempt below.
    const std::vector<std::string> trashed = trashedNames();
    ASSERT_EQ(trashed.size(), 3u);

    EXPECT_NE(detail->report(), nullptr);
    EXPECT_TRUE(model().isUninstallAppRemoved());
    EXPECT_TRUE(model().selectedUninstallCandidateIDs().empty());
    EXPECT_EQ(bar->titleText(), QStringLiteral("Nothing selected"));
    EXPECT_FALSE(bar->moveButton()->isEnabled());
    EXPECT_FALSE(detail->leftovers()->isEnabled());
    // Nor can the model be talked into it.
    model().setAllLeftovers(true);
    model().toggleLeftover(atlasSupport());
    EXPECT_TRUE(model().selectedUninstallCandidateIDs().empty());
    // A copy, so that it still holds the first run's result if the model replaces its own report.
    const EngineCleanReport report = *model().uninstallReport();
    // The call still completes, but with the application already removed it starts no run: the
    // report, the notice and the Trash stay as they were.
    ASSERT_TRUE(test::finishes(model().performUninstall()));
    EXPECT_EQ(model().uninstallReport(), report);
    EXPECT_EQ(detail->notice(), nullptr) << "no second run, so no failures";
    EXPECT_EQ(trashedNames(), trashed);

    // The removed state belongs to the chosen application, so choosing another one enables the
    // card and the button again.
    inspect("Delta");
    EXPECT_FALSE(model().isUninstallAppRemoved());
    EXPECT_TRUE(detail->leftovers()->isEnabled());
    EXPECT_TRUE(bar->moveButton()->isEnabled());
}

TEST_F(RemovalScreenTest, LeftoversInTheTrashAreOfferedNoMoreWhileTheApplicationStays)
{
    showScreen();
    inspect("Atlas");
    RemovalDetailColumn* detail = screen().detailColumn();
    LeftoversCard* leftovers = detail->leftovers();
    RemovalActionBar* bar = detail->actionBar();
    // Unticks the bundle, which leaves the cache and the preferences as the 2 selected items.
    clickCheckBox(leftovers->bundleToggle());
    ASSERT_EQ(bar->titleText(), QStringLiteral("2 items selected"));
    removeAndWait();
    ASSERT_EQ(trashedNames(), (std::vector<std::string> { "com.example.atlas", "com.example.atlas.plist" }));

    EXPECT_NE(detail->report(), nullptr);
    EXPECT_EQ(detail->notice(), nullptr);
    // Rows of moved leftovers disappear, and a null row is how that shows here.
    EXPECT_EQ(leftoverRow(atlasCache()), nullptr);
    EXPECT_EQ(leftoverRow(atlasPreferences()), nullptr);
    ASSERT_NE(leftoverRow(atlasSupport()), nullptr);
    // The row for the support data survives the removal and stays unticked, since it was not part
    // of the selection.
    EXPECT_FALSE(leftoverRow(atlasSupport())->isTicked());
    EXPECT_EQ(bar->titleText(), QStringLiteral("Nothing selected"));
    EXPECT_FALSE(bar->moveButton()->isEnabled());
    // The application is still there to choose from what is left.
    EXPECT_TRUE(leftovers->isEnabled());
    EXPECT_EQ(listedNames(), (std::vector<std::string> { "Atlas", "Delta", "Cinder", "Ember", "Maps" }));
    // Ticks the bundle again. The count is 1 because the remaining leftovers are still unticked.
    clickCheckBox(leftovers->bundleToggle());
    EXPECT_EQ(bar->titleText(), QStringLiteral("1 item selected"));
    EXPECT_TRUE(bar->moveButton()->isEnabled());
}

// Ember's removal moves its bundle and nothing else, which gives the singular caption "item" where
// the Atlas run shows "items".
TEST_F(RemovalScreenTest, ABundleAloneIsOneMovedItemWithNothingFailedInGreen)
{
    showScreen();
    inspect("Ember");
    removeAndWait();

    EXPECT_EQ(trashedNames(), std::vector<std::string> { "Ember.app" });
    UninstallReportView* report = screen().detailColumn()->report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->shownTitle(), QStringLiteral("Removal finished"));
    EXPECT_EQ(report->tiles()[1]->shownTitle(), QStringLiteral("Moved"));
    EXPECT_EQ(report->tiles()[1]->shownValue(), QStringLiteral("1"));
    EXPECT_EQ(report->tiles()[1]->shownCaption(), QStringLiteral("item"));
    EXPECT_EQ(report->tiles()[2]->shownTitle(), QStringLiteral("Failed"));
    EXPECT_EQ(report->tiles()[2]->shownValue(), QStringLiteral("0"));
    // Tint and symbol are not read from the widgets. They are worked out again from the model's
    // report with the same rules the first two text checks rely on.
    const auto tiles = reportTiles(*model().uninstallReport());
    EXPECT_EQ(tiles[1].tint, ThemeColor::green);
    EXPECT_EQ(tiles[2].tint, ThemeColor::green);
    EXPECT_EQ(tiles[2].systemImage, QStringLiteral("checkmark.shield"));
}

TEST_F(RemovalScreenTest, FailedItemsAreListedWithTheirReasonsAndTheModelsNotice)
{
    showScreen();
    inspect("Atlas");
    // Must be set before the removal starts. It makes only the cache path fail, so the run ends
    // with exactly one failure to report.
    fixture.engine->failMoving(atlasCache(), std::errc::permission_denied);
    removeAndWait();

    RemovalDetailColumn* detail = screen().detailColumn();
    ASSERT_NE(detail->notice(), nullptr);
    EXPECT_EQ(detail->notice()->shownTitle(), QStringLiteral("Please note"));
    EXPECT_EQ(detail->notice()->shownMessage(),
        QStringLiteral("1 item could not be removed. It is listed with its reason."));
    UninstallReportView* report = detail->report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->tiles()[2]->shownValue(), QStringLiteral("1"));
    EXPECT_EQ(report->tiles()[2]->shownCaption(), QStringLiteral("see the list"));
    // The heading for failures exists only when there are some; the run without failures above
    // expects it to be null.
    ASSERT_NE(report->failuresHeading(), nullptr);
    ASSERT_EQ(report->failedPaths().size(), 1);
    EXPECT_EQ(report->failedPaths()[0]->text(), QString::fromStdString(atlasCache()));
    ASSERT_EQ(report->failedReasons().size(), 1);
    // Only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(report->failedReasons()[0]->text().isEmpty());
}

TEST_F(RemovalScreenTest, RunningShowsProgressAndStopEndsItAsStopped)
{
    auto& engine = *fixture.engine;
    showScreen();
    inspect("Atlas");
    RemovalActionBar* bar = screen().detailColumn()->actionBar();

    // Set before the click. Otherwise the removal could be over before the progress is looked at.
    engine.hold(EngineCall::removal);
    // Read before the click, because waitForRemovalEnd() needs the count from before the removal
    // as its starting point.
    const int statusBefore = statusCalls();
    QTest::mouseClick(bar->moveButton(), Qt::LeftButton);
    // Runs the event loop until the engine has the removal call in hand. From here on the run is
    // known to be under way and to have moved nothing.
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));
    EXPECT_TRUE(bar->showsProgress());
    EXPECT_EQ(bar->runningText(), QStringLiteral("Removing Atlas"));

    // Stop is clicked while the call is still held, so the request is in place before anything can
    // move. That is why the report shows 0 moved items and the Trash stays empty.
    QTest::mouseClick(bar->stopButton(), Qt::LeftButton);
    engine.releaseAll();
    waitForRemovalEnd(statusBefore);

    UninstallReportView* report = screen().detailColumn()->report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->shownTitle(), QStringLiteral("Removal stopped"));
    ASSERT_NE(report->stopWarning(), nullptr);
    EXPECT_EQ(report->stopWarning()->shownTitle(), QStringLiteral("Stopped before the end"));
    EXPECT_EQ(report->tiles()[1]->shownValue(), QStringLiteral("0"));
    // Nothing reached the Trash, so there is nothing for the note to speak of.
    EXPECT_EQ(report->trashNote(), nullptr);
    EXPECT_TRUE(trashedNames().empty());
    EXPECT_FALSE(bar->showsProgress());
}

// A removal's report belongs to its application: choosing another one while
// it runs must not put the report, or its notice, under the new choice.
TEST_F(RemovalScreenTest, ChoosingAnotherApplicationDuringARemovalKeepsItsReportFromTheNewChoice)
{
    auto& engine = *fixture.engine;
    showScreen();
    inspect("Atlas");
    // The failure makes a notice due, so finding none under Delta shows that it was held back and
    // not merely unneeded.
    fixture.engine->failMoving(atlasCache(), std::errc::permission_denied);

    engine.hold(EngineCall::removal);
    const int statusBefore = statusCalls();
    QTest::mouseClick(screen().detailColumn()->actionBar()->moveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));
    // The choice changes while the removal of Atlas is held, so its result arrives when Delta is
    // already shown.
    inspect("Delta");
    engine.releaseAll();
    waitForRemovalEnd(statusBefore);

    // The removal went on with what was confirmed.
    EXPECT_EQ(trashedNames(), (std::vector<std::string> { "Atlas.app", "com.example.atlas.plist" }));
    RemovalDetailColumn* detail = screen().detailColumn();
    EXPECT_EQ(detail->header()->nameLabel()->text(), QStringLiteral("Delta"));
    // Both stay null although Atlas was removed with one failure, because the detail column now
    // belongs to Delta.
    EXPECT_EQ(detail->report(), nullptr);
    EXPECT_EQ(detail->notice(), nullptr);
    EXPECT_EQ(detail->actionBar()->moveButton()->title(), QStringLiteral("Move Delta to Trash"));
    // The list is still brought up to date: Atlas leaves it even though its report is not shown.
    EXPECT_EQ(listedNames(), (std::vector<std::string> { "Delta", "Cinder", "Ember", "Maps" }));
    // The row is looked up by name, since Delta moves up when Atlas leaves the list.
    EXPECT_TRUE(screen().appColumn()->listModel()->isChosen(rowOf("Delta")));
}

} // namespace
} // namespace vexo::uitest::apps
