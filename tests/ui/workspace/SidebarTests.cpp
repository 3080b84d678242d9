#include "ui/harness/Keyboard.h"
#include "ui/workspace/WorkspaceFixture.h"

#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/SidebarList.h"
#include "app/ui/workspace/WorkspaceToolbar.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace vexo::uitest {
namespace {

using namespace ui;

class SidebarTest : public WorkspaceTest {
protected:
    SidebarTest()
    {
        openWorkspace();
        activate(*view);
    }

    QAccessibleInterface* list() { return QAccessible::queryAccessibleInterface(view->sidebar()->list()); }

    // Whatever the way in, the screen shown is the one chosen, the window
    // takes its title, and exactly that row reads as selected.
    void expectShowing(Screen screen, const char* how)
    {
        test::processPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SCOPED_TRACE(how);
        EXPECT_EQ(view->selection(), screen);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back().screen, screen);
        EXPECT_EQ(view->currentScreen(), made.back().widget.data());
        EXPECT_EQ(view->windowTitle(), screenTitle(screen));
        QAccessibleInterface* rows = list();
        ASSERT_EQ(rows->childCount(), static_cast<int>(allScreens.size()));
        int selected = 0;
        for (int row = 0; row < rows->childCount(); ++row) {
            QAccessibleInterface* item = rows->child(row);
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_EQ(item->text(QAccessible::Name), screenTitle(allScreens[static_cast<std::size_t>(row)]));
            EXPECT_EQ(item->text(QAccessible::Description), screenSummary(allScreens[static_cast<std::size_t>(row)]));
            if (item->state().selected) {
                ++selected;
                EXPECT_EQ(item->text(QAccessible::Name), screenTitle(screen));
            }
        }
        EXPECT_EQ(selected, 1);
    }

    void pressRow(Screen screen)
    {
        QAccessibleInterface* row = list()->child(static_cast<int>(screen));
        ASSERT_NE(row->actionInterface(), nullptr);
        EXPECT_EQ(row->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(SidebarTest, AScreenReaderFindsANamedListOfScreensWithOneSelected)
{
    QAccessibleInterface* rows = list();
    EXPECT_EQ(rows->role(), QAccessible::List);
    EXPECT_EQ(rows->text(QAccessible::Name), QStringLiteral("Screens"));
    expectShowing(Screen::dashboard, "at first");
}

TEST_F(SidebarTest, EachWayOfChoosingShowsThatScreenAndSelectsOnlyItsRow)
{
    clickRow(Screen::clean);
    expectShowing(Screen::clean, "a click");

    pressRow(Screen::uninstall);
    expectShowing(Screen::uninstall, "a screen reader's press");

    // The keyboard: Tab from Home reaches the list, the arrows move in it.
    view->toolbar()->homeButton()->setFocus(Qt::TabFocusReason);
    ASSERT_NE(tabTo(QStringLiteral("workspace.sidebar.list")), nullptr);
    pressKey(Qt::Key_Down);
    expectShowing(Screen::history, "the Down key");
    pressKey(Qt::Key_Home);
    expectShowing(Screen::dashboard, "the Home key");
    pressKey(Qt::Key_Down);
    expectShowing(Screen::clean, "the Down key again");
    pressKey(Qt::Key_End);
    expectShowing(Screen::history, "the End key");
    pressKey(Qt::Key_Up);
    expectShowing(Screen::uninstall, "the Up key");
}

TEST_F(SidebarTest, ChoosingTheSelectedScreenAgainByAnyWayChangesNothing)
{
    clickRow(Screen::analyze);
    const int made = madeCount(Screen::analyze);
    pressRow(Screen::analyze);
    clickRow(Screen::analyze);
    view->sidebar()->list()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Space);
    expectShowing(Screen::analyze, "the selected row chosen again");
    EXPECT_EQ(madeCount(Screen::analyze), made);
}

TEST_F(SidebarTest, NoWayOfUnselectingLeavesTheSidebarWithoutAScreen)
{
    clickRow(Screen::history);
    SidebarList* rows = view->sidebar()->list();
    const QPoint inRow = rows->rowRect(Screen::history).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, inRow);
    expectShowing(Screen::history, "a Control-click on the selected row");
    rows->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space, Qt::ControlModifier);
    expectShowing(Screen::history, "Control-Space on the selected row");
    list()->child(static_cast<int>(Screen::history))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    expectShowing(Screen::history, "a screen reader's press on the selected row");
}

TEST_F(SidebarTest, TheRowTheKeyboardIsOnIsTheFocusedOne)
{
    view->sidebar()->list()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    QAccessibleInterface* focused = list()->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Storage"));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_EQ(list()->indexOfChild(focused), static_cast<int>(Screen::analyze));
    EXPECT_FALSE(list()->child(static_cast<int>(Screen::clean))->state().focused);
}

} // namespace
} // namespace vexo::uitest
