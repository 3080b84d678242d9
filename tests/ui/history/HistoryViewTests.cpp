/*
 * Runs the history screen over a model whose history file lies in the fixture's home. A test
 * writes or appends runs there, makes the screen load by showing it, choosing a limit, pressing
 * Refresh or ending a run, waits until the model has finished loading, and then reads the counts
 * and rows from the page. Loads run on the model's utility pool, so a test that must see one in
 * progress blocks that pool first and waits only after the blocker is gone.
 */
#include "HistoryFixture.h"
#include "history/HistoryFixtures.h"

#include "ui/harness/UiTest.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryCards.h"
#include "app/ui/history/HistoryHeader.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryPage.h"
#include "app/ui/history/HistoryView.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/PoolBlocker.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui::history;

class HistoryViewTest : public UiTest {
protected:
    // Built on first use, so a test can prepare the home or the model beforehand. Building it
    // doesn't show it.
    HistoryView& view()
    {
        if (!view_) {
            view_ = std::make_unique<HistoryView>(model(), services());
            view_->resize(780, 700);
        }
        return *view_;
    }

    // Shows the screen and waits for the load it starts.
    HistoryView& shown()
    {
        HistoryView& v = view();
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        waitForLoad();
        return v;
    }

    // Runs the event loop until the model has finished. It also returns at once if no load was
    // started, so the checks after it must depend on the new data.
    void waitForLoad()
    {
        ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingHistory(); }));
    }

    QString counts() { return view().page()->header()->countsLabel()->text(); }
    int sessionRows() { return view().page()->sessionsCard()->model()->rowCount(); }

    // Changing the index in code doesn't make a combo box emit activated, which Qt keeps for a
    // user's choice, so the signal is sent by hand. Index 0 stands for 10 entries and index 1 for
    // 25.
    void chooseLimit(int index)
    {
        QComboBox* picker = view().page()->header()->limitPicker();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    // The screen was built on the model and the services, so it goes before the base class tears
    // down.
    void TearDown() override
    {
        view_.reset();
        UiTest::TearDown();
    }

private:
    std::unique_ptr<HistoryView> view_;
};

TEST_F(HistoryViewTest, ShowingTheScreenReadsTheHistoryEachTime)
{
    writeHistoryFixture(fixture.home());
    // This call builds the screen without showing it. The file already holds four sessions, yet
    // nothing is read until the screen is shown.
    EXPECT_EQ(counts(), QStringLiteral("0 sessions · 0 deletions"));
    EXPECT_FALSE(model().history().has_value());
    {
        // The read waits for the blocked pool, so the load is seen going.
        const test::PoolBlocker blocker(model().utilityPool());
        view().show();
        EXPECT_TRUE(model().isLoadingHistory()) << "the load starts when the screen shows";
        EXPECT_TRUE(view().page()->loadingCard()->isVisibleTo(&view()));
        EXPECT_FALSE(view().page()->header()->refreshAction()->isEnabled());
    }
    waitForLoad();
    EXPECT_EQ(counts(), QStringLiteral("4 sessions · 6 deletions"));
    EXPECT_FALSE(view().page()->loadingCard()->isVisibleTo(&view()));
    EXPECT_TRUE(view().page()->header()->refreshAction()->isEnabled());

    // Runs added behind the screen's back, as a cleanup in the workspace and
    // an application removal add them: leaving and coming back shows them.
    appendPreviewRuns(fixture.home(), 1);
    // One preview run and this removal of two paths turn 4 sessions and 6 deletions into 6 and 8.
    ASSERT_TRUE(ActivityStore::append(test::historyEntry("Removed Other", test::may2024(13),
                                          { test::removedPath("/home/a/Applications/Other.AppImage", 9'000'000),
                                              test::removedPath("/home/a/.config/Other", 4'000) }),
        historyFolder(fixture.home())));
    // Hiding comes first because the load follows from the screen being shown again.
    view().hide();
    {
        const test::PoolBlocker blocker(model().utilityPool());
        view().show();
        EXPECT_TRUE(model().isLoadingHistory()) << "shown again, the screen reads the file again";
        EXPECT_EQ(counts(), QStringLiteral("4 sessions · 6 deletions")) << "the history before stays until then";
    }
    waitForLoad();
    EXPECT_EQ(counts(), QStringLiteral("6 sessions · 8 deletions"));

    // A new screen over the same model (the workspace makes one each time
    // the section is chosen) reads it again too.
    ASSERT_TRUE(ActivityStore::append(test::historyEntry("Cleanup", test::may2024(14)), historyFolder(fixture.home())));
    // The Cleanup entry removed no paths, so only the session count goes up, from 6 to 7.
    HistoryView again(model(), services());
    again.show();
    waitForLoad();
    EXPECT_EQ(again.page()->header()->countsLabel()->text(), QStringLiteral("7 sessions · 8 deletions"));
}

TEST_F(HistoryViewTest, ChoosingALimitStoresItAndReloadsWithIt)
{
    writeHistoryFixture(fixture.home());
    appendPreviewRuns(fixture.home(), 26);
    shown();
    EXPECT_EQ(view().page()->header()->limitPicker()->currentText(), QStringLiteral("50 entries"));
    // The four fixture sessions and 26 previews make 30, which is under the limit of 50, so
    // nothing is cut off yet.
    EXPECT_EQ(sessionRows(), 30);

    {
        const test::PoolBlocker blocker(model().utilityPool());
        chooseLimit(1);
        // The choice reaches the model and the stored defaults at once, while the reload is still
        // held by the blocked pool.
        EXPECT_EQ(model().historyLimit(), 25);
        EXPECT_EQ(fixture.defaults->value(QStringLiteral("historyLimit")), QVariant(25));
        EXPECT_TRUE(model().isLoadingHistory());
    }
    waitForLoad();
    EXPECT_EQ(sessionRows(), 25);
    EXPECT_EQ(counts(), QStringLiteral("25 sessions · 6 deletions"));
    // The newest runs are kept.
    EXPECT_EQ(view().page()->sessionsCard()->model()->row(0).command, QStringLiteral("Removed Example"));

    chooseLimit(0);
    waitForLoad();
    EXPECT_EQ(counts(), QStringLiteral("10 sessions · 6 deletions"));

    // A limit set elsewhere (the settings window) is marked but not loaded.
    model().setHistoryLimit(100);
    // The picker follows the model here without counting as a user's choice; otherwise this step
    // would start a load and the rows wouldn't stay at 10.
    EXPECT_EQ(view().page()->header()->limitPicker()->currentText(), QStringLiteral("100 entries"));
    EXPECT_FALSE(model().isLoadingHistory());
    EXPECT_EQ(sessionRows(), 10);
    model().setHistoryLimit(7);
    // No entry matches 7, so the picker shows no selection. Refresh takes the limit from the
    // model, not from the picker.
    EXPECT_EQ(view().page()->header()->limitPicker()->currentIndex(), -1);
    view().page()->header()->refreshAction()->trigger();
    waitForLoad();
    EXPECT_EQ(sessionRows(), 7) << "a limit outside the picker is used as it is";
}

TEST_F(HistoryViewTest, RefreshIsHeldBackDuringAnyRun)
{
    shown();
    QAction* refresh = view().page()->header()->refreshAction();
    EXPECT_TRUE(refresh->isEnabled());
    std::optional<RunContext> run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("--x") });
    // The run is dereferenced further down, so the test can't go on without it.
    ASSERT_TRUE(run.has_value());
    EXPECT_FALSE(refresh->isEnabled());
    {
        // The read waits for the blocked pool, so the load the run's end
        // starts is seen going, however quickly the file would be read.
        const test::PoolBlocker blocker(model().utilityPool());
        model().completeRun(*run, 0);
        // The run's end reloads the lists shown; Refresh is back once they are.
        EXPECT_TRUE(model().isLoadingHistory());
        // The run is over, but the reload has taken its place as the reason to hold Refresh back,
        // so there is no gap between the two.
        EXPECT_FALSE(refresh->isEnabled());
    }
    waitForLoad();
    EXPECT_TRUE(refresh->isEnabled());
}

TEST_F(HistoryViewTest, TheLogFolderIsCreatedAndRevealed)
{
    shown();
    const QString folder = fixture.home() + QStringLiteral("/.local/state/VexoCleaner/logs");
    view().page()->header()->openLogFolderButton()->click();
    // The folder is revealed some time after the click returns, so the test waits for the recorded
    // call before comparing it.
    ASSERT_TRUE(test::spinUntil([this] { return !fixture.fileActions->revealed().isEmpty(); }));
    EXPECT_EQ(fixture.fileActions->revealed(), QStringList { folder });
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(HistoryViewTest, TheWorkspacesHistorySectionIsThisScreen)
{
    writeHistoryFixture(fixture.home());
    model().setShowingDetails(true);
    ui::AdvancedView workspace(model(), services());
    workspace.resize(1000, 760);
    workspace.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&workspace));
    workspace.select(ui::Screen::history);
    auto* screen = qobject_cast<HistoryView*>(workspace.currentScreen());
    ASSERT_NE(screen, nullptr);
    // This waits on the model, which the workspace shares with the fixture, so it also serves a
    // screen that isn't the fixture's own.
    waitForLoad();
    EXPECT_EQ(screen->page()->header()->countsLabel()->text(), QStringLiteral("4 sessions · 6 deletions"));
    saveScreenshots(workspace, QStringLiteral("history-workspace"));
}

TEST_F(HistoryViewTest, Screenshots)
{
    shown();
    EXPECT_EQ(view().page()->deletionsCard()->emptyLabel()->text(),
        translated("Nothing has been deleted on this Mac yet."));
    saveScreenshots(view(), QStringLiteral("history-empty"));

    // The file is written after the empty screen has loaded, so the filled picture depends on
    // Refresh reading it again.
    writeHistoryFixture(fixture.home());
    view().page()->header()->refreshAction()->trigger();
    waitForLoad();
    saveScreenshots(view(), QStringLiteral("history-filled"));
}

} // namespace
} // namespace vexo::uitest
