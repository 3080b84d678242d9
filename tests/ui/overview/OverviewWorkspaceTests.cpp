/*
 * Runs the Overview inside AdvancedView, so that a click on the toolbar's Refresh travels through
 * the model to the engine and comes back as a new greeting on the page. Two tests use the
 * fixture's engine, whose answer is set beforehand, and the last puts in LocalEngineService and
 * StorageVolumeInfo. The workspace must be open before a refresh, and the refresh must have
 * finished before the page is read.
 */
#include "ui/overview/QStringPrinting.h"
#include "ui/overview/StatusFixture.h"
#include "ui/workspace/WorkspaceFixture.h"

#include "app/platform/EngineService.h"
#include "doubles/RecordingEngineService.h"
#include "app/platform/VolumeInfo.h"
#include "app/platform/linux/StorageVolumeInfo.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/overview/DashboardView.h"
#include "app/ui/overview/OverviewPage.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The Overview inside the workspace, as the window shows it, at its default
// and minimum sizes, light and dark.
namespace vexo::uitest {
namespace {

using namespace ui;

// Adds steps for the Overview to the workspace fixture, which supplies the model, the engine and
// the opened window.
class OverviewWorkspaceTest : public WorkspaceTest {
protected:
    static overview::DashboardView* dashboard(AdvancedView& workspace)
    {
        // The cast gives null while another screen is current, so the tests also use it to ask
        // whether the Overview is showing.
        return qobject_cast<overview::DashboardView*>(workspace.currentScreen());
    }

    // Clicks the Overview's Refresh and waits for the model's answer.
    static void refresh(AdvancedView& workspace, AppModel& model)
    {
        // In the workspace's toolbar, at the primary-action place.
        QToolButton* button = workspace.findChild<QToolButton*>(QStringLiteral("overview.refresh"));
        // A failed ASSERT leaves only this helper and not the test that called it, so callers
        // still check what they dereference afterwards.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Waits for both conditions: loading is also false before the read begins, and the
        // snapshot's presence rules that moment out. This works for a model that held no snapshot
        // before the click.
        ASSERT_TRUE(test::spinUntil([&] { return model.status().has_value() && !model.isLoadingStatus(); }));
    }

    static void shoot(AdvancedView& workspace, const QString& state)
    {
        for (const QSize size : { QSize(1000, 760), QSize(920, 720) }) {
            workspace.resize(size);
            // Lets the resize reach the nested layouts before the picture is taken.
            test::processPostedEvents();
            saveScreenshots(workspace,
                QStringLiteral("overview-workspace-%1-%2x%3").arg(state).arg(size.width()).arg(size.height()));
        }
    }
};

TEST_F(OverviewWorkspaceTest, TheWorkspaceOpensOnTheOverviewAndRefreshShowsTheSnapshot)
{
    // The engine has its answer ready before the window opens, so the "System overview" greeting
    // below shows that the page still waits for a refresh.
    fixture.engine->setStatus(fixtureStatus());
    fixture.volumes->setAnswer(VolumeCapacities { 388'000'000'000, 1'000'000'000'000 });
    // The capacities reach the model by their own route, apart from the status.
    model().refreshCapacities();
    AdvancedView& workspace = openWorkspace(standardScreens());
    overview::DashboardView* view = dashboard(workspace);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->page()->greetingLabel()->text(), QStringLiteral("System overview"));
    shoot(workspace, QStringLiteral("no-status"));

    refresh(workspace, model());
    EXPECT_EQ(view->page()->greetingLabel()->text(), QStringLiteral("atelier — up 3d 4h 12m"));
    // Three tile columns beside the sidebar at both window sizes.
    EXPECT_EQ(view->page()->tileColumns(), 3);
    shoot(workspace, QStringLiteral("fixture"));
    workspace.resize(920, 720);
    test::processPostedEvents();
    EXPECT_EQ(view->page()->tileColumns(), 3);
}

TEST_F(OverviewWorkspaceTest, EveryOpeningShowsAFreshOverviewOfTheLastSnapshot)
{
    fixture.engine->setStatus(fixtureStatus());
    AdvancedView& workspace = openWorkspace(standardScreens());
    refresh(workspace, model());
    clickRow(Screen::history);
    EXPECT_EQ(dashboard(workspace), nullptr);
    // Counted after the refresh and compared at the end, so the test does not depend on how many
    // reads the refresh itself took.
    const int reads = fixture.engine->started(EngineCall::status);

    // Closes and reopens the details while History is current, so the Overview found next was
    // chosen by the reopening and not left over.
    model().setShowingDetails(false);
    model().setShowingDetails(true);
    overview::DashboardView* view = dashboard(workspace);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("Overview"));
    // Made anew, it shows what the model already holds without reading the status again.
    EXPECT_EQ(view->page()->greetingLabel()->text(), QStringLiteral("atelier — up 3d 4h 12m"));
    EXPECT_EQ(fixture.engine->started(EngineCall::status), reads);
}

TEST_F(OverviewWorkspaceTest, TheLiveMachineThroughTheRealCollection)
{
    AppEnvironment environment = fixture.environment();
    // Only these two services are replaced; the rest of the environment stays the fixture's.
    environment.engine = std::make_shared<LocalEngineService>();
    environment.volumes = std::make_shared<StorageVolumeInfo>();
    // Declared before the workspace, and therefore destroyed after it, because the workspace is
    // built on this model.
    AppModel live(std::move(environment));
    live.setShowingDetails(true);
    AdvancedView workspace(live, services(), standardScreens());
    workspace.resize(1000, 760);
    workspace.show();
    // The refresh is a mouse click, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&workspace));

    refresh(workspace, live);
    ASSERT_NE(dashboard(workspace), nullptr);
    // The name and uptime differ from one machine to the next, so the test asks only that the
    // greeting is no longer the one shown without a status.
    EXPECT_NE(dashboard(workspace)->page()->greetingLabel()->text(), QStringLiteral("System overview"));
    shoot(workspace, QStringLiteral("live"));
}

} // namespace
} // namespace vexo::uitest
