#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/UninstallView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QPushButton>

#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

// Where the focus goes when what had it is hidden, replaced or disabled by
// the program itself: always somewhere a keyboard user can go on from.
class FocusAfterChangeTest : public ProgramTest {
protected:
    FocusAfterChangeTest() { startProgram(); }

    void endScan()
    {
        ASSERT_TRUE(test::spinUntil([this] { return phaseClock->pendingCount() == 1; }));
        phaseClock->advance(minimumScanSeconds);
    }
};

TEST_F(FocusAfterChangeTest, EachHomePhaseFocusesItsMainButton)
{
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusName(), "home.stopButton") << "scanning";
    endScan();
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::found);
    EXPECT_EQ(focusName(), "home.cleanNowButton") << "found";

    // Details and back: Return works again at once.
    pressKey(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_NE(workspace(), nullptr);
    EXPECT_EQ(focusName(), "workspace.home") << "in Details: its first control";
    pressKey(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_EQ(workspace(), nullptr);
    EXPECT_EQ(focusName(), "home.cleanNowButton") << "back from Details";
    pressKey(Qt::Key_Return);
    answerAlertByKeyboard(".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !content().phase().isBusy(); }));
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::done);
    activate(mainWindow());
    EXPECT_EQ(focusName(), "home.doneButton") << "done";
    pressKey(Qt::Key_Return);
    EXPECT_EQ(content().phase().kind, HomePhase::Kind::idle);
    EXPECT_EQ(focusName(), "home.scanButton") << "idle";
}

TEST_F(FocusAfterChangeTest, ACancelledAlertGivesTheFocusBackToWhatOpenedIt)
{
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    pressKey(Qt::Key_Return);
    endScan();
    ASSERT_NE(tabTo(QStringLiteral("home.cleanNowButton")), nullptr);
    pressKey(Qt::Key_Space);
    answerAlertByKeyboard(".cancelButton");
    activate(mainWindow());
    EXPECT_EQ(focusName(), "home.cleanNowButton");

    showScreen(Screen::clean);
    ASSERT_NE(tabTo(QStringLiteral("clean.toolbarClean")), nullptr);
    pressKey(Qt::Key_Space);
    answerAlertByKeyboard(".cancelButton");
    activate(mainWindow());
    EXPECT_EQ(focusName(), "clean.toolbarClean");
}

// On a question whose red button removes for good the focus starts on
// Cancel, and Return presses the button the focus ring is on.
TEST_F(FocusAfterChangeTest, ReturnOnADestructiveAlertPressesTheButtonWithTheFocus)
{
    for (const bool movesToRed : { false, true }) {
        SCOPED_TRACE(movesToRed ? "ring moved onto the red button" : "as it opens");
        runPreview();
        ASSERT_FALSE(model().requestClean().has_value());
        ASSERT_TRUE(test::spinUntil([] { return qobject_cast<Alert*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* alert = qobject_cast<Alert*>(QApplication::activeModalWidget());
        activate(*alert);
        ASSERT_TRUE(alert->isDestructive());
        EXPECT_EQ(focused(), alert->cancelButton());
        if (movesToRed) {
            pressKey(Qt::Key_Tab);
            ASSERT_EQ(focused(), alert->confirmButton());
        }
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(fs::exists(junkCache()), !movesToRed);
        activate(mainWindow());
    }
}

TEST_F(FocusAfterChangeTest, PreviewAndCleanNowGiveTheFocusBackWhenTheyFinish)
{
    showScreen(Screen::clean);
    for (const char* name : { "clean.toolbarPreview", "clean.toolbarClean" }) {
        SCOPED_TRACE(name);
        ASSERT_NE(tabTo(QString::fromLatin1(name)), nullptr);
        pressKey(Qt::Key_Space);
        if (QString::fromLatin1(name) == QStringLiteral("clean.toolbarClean"))
            answerAlertByKeyboard(".confirmButton");
        settle();
        activate(mainWindow());
        EXPECT_EQ(focusName(), name);
    }
}

TEST_F(FocusAfterChangeTest, AfterARemovalTheFocusIsOnTheApplicationList)
{
    showScreen(Screen::uninstall);
    inspectAtlas();
    ASSERT_NE(tabTo(QStringLiteral("applications.moveButton")), nullptr);
    const int statusCallsBefore = statusCalls();
    pressKey(Qt::Key_Space);
    waitForRemovalEnd(statusCallsBefore);
    settle();
    EXPECT_EQ(focusName(), "applications.list");
}

} // namespace
} // namespace vexo::uitest
