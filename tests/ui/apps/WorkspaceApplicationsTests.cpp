/*
 * Opens the applications screen from the workspace's rows and checks that each visit looks for
 * applications again. The test clicks a row, waits until the model has stopped loading and then
 * reads the engine's count of discovery calls.
 */
#include "ui/workspace/WorkspaceFixture.h"

#include "qtsupport/EventLoop.h"

#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/UninstallView.h"

namespace vexo::uitest {
namespace {

using namespace ui;

using WorkspaceApplicationsTest = WorkspaceTest;

TEST_F(WorkspaceApplicationsTest, TheApplicationsRowOpensTheScreenWhichListsAgainOnEveryVisit)
{
    auto& engine = *fixture.engine;
    openWorkspace(standardScreens());
    clickRow(Screen::uninstall);
    auto* screen = qobject_cast<apps::UninstallView*>(view->currentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingApps(); }));
    EXPECT_EQ(engine.started(EngineCall::discovery), 1);
    // The fixture machine has no applications.
    EXPECT_EQ(screen->appColumn()->content(), apps::ApplicationColumn::Content::message);
    EXPECT_EQ(screen->appColumn()->footerText(), QStringLiteral("0 of 0 applications"));

    // Leaving for History and coming back counts as a second visit, so discovery goes from 1 to 2
    // calls.
    clickRow(Screen::history);
    clickRow(Screen::uninstall);
    ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingApps(); }));
    EXPECT_EQ(engine.started(EngineCall::discovery), 2);
}

} // namespace
} // namespace vexo::uitest
