#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

// A person who uses no mouse: every step below is a key press at whatever
// has the focus, as the program leaves it.
class KeyboardWalkthroughTest : public ProgramTest {
protected:
    KeyboardWalkthroughTest() { startProgram(); }

    // Presses Tab until the check box reading `path` has the focus.
    void tabToLeftover(const std::string& path)
    {
        const QString wanted = QString::fromStdString(path);
        for (int presses = 0; presses < 60; ++presses) {
            QWidget* widget = focused();
            if (widget != nullptr && widget->objectName() == QStringLiteral("applications.leftoverCheckBox")
                && widget->accessibleName() == wanted)
                return;
            pressKey(Qt::Key_Tab);
        }
        FAIL() << "Tab never reached the leftover " << path;
    }
};

TEST_F(KeyboardWalkthroughTest, ScanCleanAnalyzeRemoveAnApplicationAndChangeASetting)
{
    // Scan from the home screen: Return presses its default button.
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(content().phase(), HomePhase::scanning());
    endScan();
    ASSERT_EQ(content().phase().kind, HomePhase::Kind::found);

    // Clean, answering the confirmation with the keyboard.
    ASSERT_NE(tabTo(QStringLiteral("home.cleanNowButton")), nullptr);
    pressKey(Qt::Key_Space);
    answerAlertByKeyboard(".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !content().phase().isBusy(); }));
    EXPECT_EQ(content().phase().kind, HomePhase::Kind::done);
    EXPECT_FALSE(fs::exists(junkCache()));

    // The workspace through its shortcut, then Storage from the sidebar.
    activate(mainWindow());
    pressKey(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_NE(workspace(), nullptr);
    ASSERT_NE(tabTo(QStringLiteral("workspace.sidebar.list")), nullptr);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    settle();
    ASSERT_EQ(workspace()->selection(), Screen::analyze);

    // Analyze a folder typed into the field, enter its largest child, go back.
    QWidget* field = tabTo(QStringLiteral("storage.field"));
    ASSERT_NE(field, nullptr);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeText(fixture.home());
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_TRUE(model().analyzeReport().has_value());
    EXPECT_EQ(model().analyzePath(), fixture.home());
    const std::vector<AnalyzeEntry> entries = *model().analyzeReport()->entries;
    const AnalyzeEntry largest = entries.at(storage::entriesBySize(entries).front());
    ASSERT_TRUE(storage::isFolder(largest) && largest.path);
    ASSERT_NE(tabTo(QStringLiteral("storage.entryRows")), nullptr);
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(model().analyzePath(), QString::fromStdString(*largest.path)) << "the first row, the largest child";
    // The shortcut presses Back, which clicks a moment later.
    pressKey(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_TRUE(test::spinUntil([this] { return model().analyzePath() == fixture.home(); }));
    settle();

    // Remove Atlas with one more of its leftovers ticked.
    ASSERT_NE(tabTo(QStringLiteral("workspace.sidebar.list")), nullptr);
    pressKey(Qt::Key_Down);
    settle();
    ASSERT_EQ(workspace()->selection(), Screen::uninstall);
    ASSERT_NE(tabTo(QStringLiteral("applications.filterField")), nullptr);
    typeText(QStringLiteral("Atl"));
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("applications.list"));
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_TRUE(model().uninstallApp().has_value());
    ASSERT_EQ(model().uninstallApp()->name, "Atlas");
    tabToLeftover(atlasSupport());
    pressKey(Qt::Key_Space);
    const int statusCallsBefore = statusCalls();
    pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    waitForRemovalEnd(statusCallsBefore);
    const std::vector<std::string> trashed = trashedNames();
    // (Its cache went with the cleanup above.)
    for (const char* name : { "Atlas.app", "com.example.atlas.plist", "Atlas" })
        EXPECT_NE(std::find(trashed.begin(), trashed.end(), name), trashed.end()) << name;
    EXPECT_TRUE(fs::exists(atlasLogs())) << "protected, so left alone";

    // A setting, from the application menu's shortcut.
    const bool wasVerbose = model().verboseClean();
    pressKey(Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_NE(shell().settingsWindow(), nullptr);
    activate(*shell().settingsWindow());
    ASSERT_NE(tabTo(QStringLiteral("settings.verboseClean")), nullptr);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(model().verboseClean(), !wasVerbose);
}

} // namespace
} // namespace vexo::uitest
