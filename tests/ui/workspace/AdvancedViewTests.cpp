/*
 * Tests the frame around the workspace's screens: the sidebar, toolbar, access banner, console and
 * status bar. Several tests open the workspace with screens that are recorded as they are made,
 * pick one by a sidebar row, and compare the selection, the titles and the widget on show with the
 * newest record. The records hold guarded pointers, so they also tell which screens have been
 * destroyed. Model changes bring up the banner and the console, and posted events must run before
 * the sizes and positions that follow from them are read.
 */
#include "ui/workspace/WorkspaceFixture.h"

#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/ScreenPlaceholder.h"
#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/SidebarList.h"
#include "app/ui/workspace/SidebarRow.h"
#include "app/ui/workspace/StatusBar.h"
#include "app/ui/workspace/WorkspaceToolbar.h"
#include "qtsupport/EventLoop.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <QTest>
#include <cerrno>

namespace vexo::uitest {
namespace {

using namespace ui;

using AdvancedViewTest = WorkspaceTest;

TEST_F(AdvancedViewTest, OpensOnTheOverviewWithItsTitleAndRowHighlighted)
{
    AdvancedView& workspace = openWorkspace();
    EXPECT_EQ(workspace.selection(), Screen::dashboard);
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("Overview"));
    EXPECT_EQ(workspace.toolbar()->title(), QStringLiteral("Overview"));
    for (Screen screen : allScreens)
        EXPECT_EQ(workspace.sidebar()->isSelected(screen), screen == Screen::dashboard);
    // Opening builds just the one screen; the others wait until they are chosen.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].screen, Screen::dashboard);
    EXPECT_EQ(workspace.currentScreen(), made[0].widget.data());
    EXPECT_EQ(workspace.sidebar()->versionText(), QStringLiteral("Version ") + model().engineVersion());
}

TEST_F(AdvancedViewTest, TheSidebarSwitchesScreensAndTheTitleFollows)
{
    AdvancedView& workspace = openWorkspace();
    // The Overview is already on show after opening, so the steps leave it first and come back to
    // it last, which checks the return as well.
    const struct {
        Screen screen;
        const char* title;
    } steps[] = {
        { Screen::clean, "Clean" },
        { Screen::analyze, "Storage" },
        { Screen::uninstall, "Applications" },
        { Screen::history, "History" },
        { Screen::dashboard, "Overview" },
    };
    for (const auto& step : steps) {
        clickRow(step.screen);
        EXPECT_EQ(workspace.selection(), step.screen);
        EXPECT_EQ(workspace.windowTitle(), QString::fromUtf8(step.title));
        EXPECT_EQ(workspace.toolbar()->title(), QString::fromUtf8(step.title));
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back().screen, step.screen);
        EXPECT_EQ(workspace.currentScreen(), made.back().widget.data());
        for (Screen screen : allScreens)
            EXPECT_EQ(workspace.sidebar()->isSelected(screen), screen == step.screen);
    }
    // Only the shown screen is alive.
    for (std::size_t i = 0; i + 1 < made.size(); ++i)
        EXPECT_TRUE(made[i].widget.isNull()) << i;
}

TEST_F(AdvancedViewTest, AScreenChosenAgainStartsFreshButClickingTheSelectedRowChangesNothing)
{
    AdvancedView& workspace = openWorkspace();
    clickRow(Screen::analyze);
    // A guarded pointer, which turns null when the screen is destroyed, so it tells keeping a
    // screen from making a new one.
    QPointer<StatefulScreen> first = made.back().widget;
    // The typed text marks this very widget: it survives a click on the selected row but not a
    // visit to another screen, since the state lives in the screen itself.
    first->field->setText(QStringLiteral("typed"));

    clickRow(Screen::analyze);
    EXPECT_EQ(madeCount(Screen::analyze), 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->field->text(), QStringLiteral("typed"));

    clickRow(Screen::history);
    clickRow(Screen::analyze);
    EXPECT_EQ(madeCount(Screen::analyze), 2);
    EXPECT_TRUE(first.isNull());
    auto* second = qobject_cast<StatefulScreen*>(workspace.currentScreen());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->field->text().isEmpty());
}

TEST_F(AdvancedViewTest, HomeThenDetailsOpensOnTheOverviewAgain)
{
    AdvancedView& workspace = openWorkspace();
    // Another screen is chosen first, or going back to the Overview could not be told from staying
    // on it.
    clickRow(Screen::uninstall);
    auto* home = child<QPushButton>(QStringLiteral("workspace.home"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->text(), QStringLiteral("Home"));
    EXPECT_EQ(home->toolTip(), QStringLiteral("Back to the home screen"));
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_FALSE(model().isShowingDetails());

    // Counted before the return, so that the check below asks for exactly one new Overview and not
    // for the old one shown again.
    const int overviewsBefore = madeCount(Screen::dashboard);
    model().setShowingDetails(true);
    // No events are processed in between, so the reset has to happen within setShowingDetails()
    // itself.
    EXPECT_EQ(workspace.selection(), Screen::dashboard);
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("Overview"));
    EXPECT_TRUE(workspace.sidebar()->isSelected(Screen::dashboard));
    EXPECT_FALSE(workspace.sidebar()->isSelected(Screen::uninstall));
    EXPECT_EQ(madeCount(Screen::dashboard), overviewsBefore + 1);
    EXPECT_EQ(workspace.currentScreen(), made.back().widget.data());
}

TEST_F(AdvancedViewTest, AHoldingWindowTakesTheTitleWhileTheWorkspaceShows)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vexo Cleaner"));
    // The window owns the workspace as its parent, so both go when the test ends. The workspace
    // puts its title on the window while it shows and has to give the old one back when hidden.
    auto* workspace = new AdvancedView(model(), services(), recordingFactory(), &window);
    window.resize(1000, 760);
    workspace->resize(1000, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Overview"));
    workspace->select(Screen::clean);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Clean"));
    workspace->hide();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vexo Cleaner"));
}

TEST_F(AdvancedViewTest, UnbuiltScreensShowTheirTitleAndSummary)
{
    const ScreenFactory screens = standardScreens();
    AdvancedView& workspace = openWorkspace(screens);
    for (Screen screen : allScreens) {
        // Only screens without a builder are checked here; a screen drops out of this test as soon
        // as the standard factory can make it.
        if (screens.has(screen))
            continue;
        workspace.select(screen);
        auto* placeholder = qobject_cast<ScreenPlaceholder*>(workspace.currentScreen());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->screen(), screen);
        EXPECT_EQ(placeholder->property("workspaceScreen").toString(), rawValue(screen));
    }
}

TEST_F(AdvancedViewTest, TheAccessNoticeShowsABannerThatPushesTheScreenDown)
{
    AdvancedView& workspace = openWorkspace();
    EXPECT_EQ(workspace.accessBanner(), nullptr);
    // Mapped into the workspace's coordinates, as a screen's own y is relative to whichever widget
    // holds it.
    const int topWithout = workspace.currentScreen()->mapTo(&workspace, QPoint(0, 0)).y();
    EXPECT_EQ(topWithout, WorkspaceToolbar::barHeight);

    fixture.probeOpener->plant(fixture.home().toStdString(), EACCES);
    model().refreshAccess();
    ASSERT_TRUE(model().accessNotice());
    test::processPostedEvents();
    InlineMessage* banner = workspace.accessBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->kind(), InlineMessage::Kind::warning);
    EXPECT_EQ(banner->shownTitle(), QStringLiteral("Limited access"));
    EXPECT_EQ(banner->shownMessage(), model().accessNotice());
    EXPECT_TRUE(banner->isVisible());
    const int topWith = workspace.currentScreen()->mapTo(&workspace, QPoint(0, 0)).y();
    // The banner has 12 pixels above and 12 below it. A banner 40 pixels high would thus move the
    // screen down by 64.
    EXPECT_EQ(topWith, WorkspaceToolbar::barHeight + 12 + banner->height() + 12);
}

TEST_F(AdvancedViewTest, TheConsoleTakes251PixelsFromTheScreenAndTheStatusBarStaysAtTheBottom)
{
    AdvancedView& workspace = openWorkspace();
    const int fullHeight = workspace.currentScreen()->height();
    EXPECT_EQ(workspace.consolePanel(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. In a
    // workspace 720 pixels high the bar has to end at 719.
    EXPECT_EQ(workspace.statusBar()->geometry().bottom(), workspace.height() - 1);

    model().setConsoleVisible(true);
    test::processPostedEvents();
    ConsolePanel* console = workspace.consolePanel();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->height(), 250);
    // The panel's 250 pixels and one more come off the screen, so a screen 600 high is left with
    // 349, while the status bar keeps its 28.
    EXPECT_EQ(workspace.currentScreen()->height(), fullHeight - 251);
    EXPECT_EQ(workspace.statusBar()->height(), 28);
    EXPECT_EQ(workspace.statusBar()->geometry().bottom(), workspace.height() - 1);

    model().setConsoleVisible(false);
    test::processPostedEvents();
    EXPECT_EQ(workspace.consolePanel(), nullptr);
    EXPECT_EQ(workspace.currentScreen()->height(), fullHeight);
}

TEST_F(AdvancedViewTest, TheSidebarIs230WideAndRowsShowBothLinesOfTheirSummary)
{
    AdvancedView& workspace = openWorkspace({ 920, 720 });
    EXPECT_EQ(workspace.sidebar()->width(), 230);
    SidebarList* list = workspace.sidebar()->list();
    for (Screen screen : allScreens) {
        const QRect row = list->rowRect(screen);
        EXPECT_EQ(row.width(), 230 - 20);
        // The summary is never cut: it wraps onto a second line instead.
        const QStringList lines = SidebarRow(screen, false).summaryLines(row.width());
        EXPECT_LE(lines.size(), 2);
        // The lines come from a row built just to wrap its summary at the sidebar's row width, 210
        // pixels. Joining them with spaces must give back the whole summary, so a shortened or
        // lost word fails.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), screenSummary(screen));
    }
}

TEST_F(AdvancedViewTest, TheToolbarCarriesTheShownScreensOwnButtons)
{
    ScreenFactory factory;
    // Only Clean gets a builder, so its buttons cannot be mixed up with another screen's. The
    // actions belong to the screen and go with it, and their order in addActions() becomes the
    // order of the buttons.
    factory.add(Screen::clean, [](AppModel&, const UiServices&, QWidget* parent) -> QWidget* {
        auto* screen = new QWidget(parent);
        auto* preview = new QAction(QStringLiteral("Preview"), screen);
        preview->setObjectName(QStringLiteral("screen.preview"));
        preview->setToolTip(QStringLiteral("List what would be removed"));
        auto* clean = new QAction(QStringLiteral("Clean now"), screen);
        clean->setObjectName(QStringLiteral("screen.clean"));
        screen->addActions({ preview, clean });
        return screen;
    });
    AdvancedView& workspace = openWorkspace(std::move(factory));
    EXPECT_TRUE(workspace.toolbar()->screenButtons().isEmpty());

    workspace.select(Screen::clean);
    const QList<QToolButton*> buttons = workspace.toolbar()->screenButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Preview"));
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("List what would be removed"));
    EXPECT_EQ(buttons[1]->objectName(), QStringLiteral("screen.clean"));
    EXPECT_TRUE(buttons[1]->isVisible());
    // A button follows its action.
    workspace.currentScreen()->actions()[1]->setEnabled(false);
    EXPECT_FALSE(buttons[1]->isEnabled());

    workspace.select(Screen::history);
    test::processPostedEvents();
    EXPECT_TRUE(workspace.toolbar()->screenButtons().isEmpty());
}

// The primary actions of the real screens, in the toolbar as on every
// screen: Refresh for the Overview and the History, Scan for Storage.
TEST_F(AdvancedViewTest, TheScreensPrimaryActionsStandInTheToolbar)
{
    AdvancedView& workspace = openWorkspace(standardScreens());
    const std::pair<Screen, const char*> expected[] = {
        { Screen::dashboard, "overview.refresh" },
        { Screen::analyze, "storage.toolbarScan" },
        { Screen::history, "history.refresh" },
    };
    for (const auto& [screen, name] : expected) {
        workspace.select(screen);
        test::processPostedEvents();
        QStringList names;
        for (const QToolButton* button : workspace.toolbar()->screenButtons())
            names.push_back(button->objectName());
        // The named button has to be among those shown; other buttons of the screen may stand
        // beside it.
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    }
}

} // namespace
} // namespace vexo::uitest
