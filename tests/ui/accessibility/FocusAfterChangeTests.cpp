#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"
#include "ui/harness/ScreenReaderEvents.h"
#include "ui/overview/QStringPrinting.h"

#include "app/model/AppModel.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/UninstallView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/storage/AnalyzeEntriesCard.h"
#include "app/ui/storage/AnalyzeEntriesModel.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QListView>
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

TEST_F(FocusAfterChangeTest, AfterARemovalTheFocusIsOnTheApplicationsRow)
{
    auto& removal = static_cast<ui::apps::UninstallView&>(showScreen(Screen::uninstall));
    inspectAtlas();
    ASSERT_NE(tabTo(QStringLiteral("applications.moveButton")), nullptr);
    ScreenReaderEvents heard;
    const int statusCallsBefore = statusCalls();
    pressKey(Qt::Key_Space);
    waitForRemovalEnd(statusCallsBefore);
    settle();
    EXPECT_EQ(focusName(), "applications.list");
    // A row to read: Atlas's while it is listed, else the one in its place.
    QListView* list = removal.appColumn()->listView();
    const QModelIndex current = list->currentIndex();
    ASSERT_TRUE(current.isValid());
    ASSERT_FALSE(heard.focused().isEmpty());
    EXPECT_EQ(heard.focused().last(), current.data(Qt::AccessibleTextRole).toString()) << "the row is read last";
    QAccessibleInterface* focusedRow = QAccessible::queryAccessibleInterface(list)->focusChild();
    ASSERT_NE(focusedRow, nullptr);
    EXPECT_EQ(focusedRow->text(QAccessible::Name), current.data(Qt::AccessibleTextRole).toString());

    // Read again, the list keeps the row where it was.
    model().loadInstalledApps();
    settle();
    EXPECT_TRUE(list->currentIndex().isValid());
}

TEST_F(FocusAfterChangeTest, CloseGivesTheFocusToTheApplicationsRow)
{
    auto& removal = static_cast<ui::apps::UninstallView&>(showScreen(Screen::uninstall));
    inspectAtlas();
    ASSERT_NE(tabTo(QStringLiteral("applications.closeButton")), nullptr);
    ScreenReaderEvents heard;
    pressKey(Qt::Key_Space);
    settle();
    EXPECT_FALSE(model().uninstallApp().has_value());
    EXPECT_EQ(focusName(), "applications.list");
    const QModelIndex current = removal.appColumn()->listView()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(removal.appColumn()->listModel()->app(current.row()).name, "Atlas");
    // To the list and its row, never through an unnamed filler on the way.
    ASSERT_FALSE(heard.focused().isEmpty());
    for (const QString& name : heard.focused())
        EXPECT_TRUE(name == QStringLiteral("Applications") || name.startsWith(QStringLiteral("Atlas")))
            << heard.focused().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(heard.focused().last().startsWith(QStringLiteral("Atlas")));
}

TEST_F(FocusAfterChangeTest, StoragesBackLandsOnTheFolderJustLeft)
{
    QWidget& storage = showScreen(Screen::analyze);
    analyzeHome();
    auto* card = storage.findChild<ui::AnalyzeEntriesCard*>();
    ASSERT_NE(card, nullptr);
    // A folder below the first entry: Back must find it, not start over.
    int target = -1;
    for (int row = 1; row < card->rowModel()->rowCount() && target < 0; ++row) {
        if (storage::isFolder(card->rowModel()->entry(row)))
            target = row;
    }
    ASSERT_GT(target, 0) << "the fixture home has two folders";
    auto* rows = qobject_cast<QListView*>(tabTo(QStringLiteral("storage.entryRows")));
    ASSERT_NE(rows, nullptr);
    for (int row = 0; row < target; ++row)
        pressKey(Qt::Key_Down);
    ASSERT_EQ(rows->currentIndex().row(), target);
    const QString folderRow = rows->currentIndex().data(Qt::AccessibleTextRole).toString();
    pressKey(Qt::Key_Return);
    settle();
    const QString left = model().analyzePath().value_or(QString());
    ASSERT_NE(left, fixture.home());

    for (const char* how : { "Backspace", "Back" }) {
        SCOPED_TRACE(how);
        const bool byButton = QString::fromLatin1(how) == QStringLiteral("Back");
        if (byButton) {
            ASSERT_NE(tabTo(QStringLiteral("storage.back")), nullptr);
        }
        ScreenReaderEvents heard;
        pressKey(byButton ? Qt::Key_Space : Qt::Key_Backspace);
        ASSERT_TRUE(test::spinUntil([this] { return model().analyzePath() == fixture.home(); }));
        settle();
        EXPECT_EQ(focused(), rows);
        ASSERT_TRUE(rows->currentIndex().isValid());
        EXPECT_EQ(rows->currentIndex().data(Qt::AccessibleTextRole).toString(), folderRow);
        // Straight to the folder's row: no other row or control on the way.
        ASSERT_FALSE(heard.focused().isEmpty());
        EXPECT_EQ(heard.focused().last(), folderRow);
        for (const QString& name : heard.focused())
            EXPECT_TRUE(name == folderRow || name == rows->accessibleName())
                << heard.focused().join(QStringLiteral(" | ")).toStdString();
        // In again, from the row Back landed on.
        pressKey(Qt::Key_Return);
        settle();
        ASSERT_EQ(model().analyzePath().value_or(QString()), left);
    }
}

} // namespace
} // namespace vexo::uitest
