/*
 * Drives the program by key presses and checks what has the focus, which screen or folder is shown
 * and which menu is open. The fixture class starts the program, and its helpers close a modal
 * dialog or bring Storage to a known entered folder, so that loops can repeat a case from the same
 * state. Many steps settle and then activate the main window again before looking at the focus,
 * because runs, dialogs and menus can take it away. The row menu is also examined and pressed
 * through its accessibility interface.
 */
#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace vexo::uitest {
namespace {

using namespace ui;

// Return (and Enter) press the button that has the focus, as Space does; the
// keys a file manager uses go back from a folder entered in Storage.
class ReturnAndBackKeysTest : public ProgramTest {
protected:
    ReturnAndBackKeysTest() { startProgram(); }

    // Rejects whatever dialog is modal, then hands activation back to the main window so the next
    // key press has a target there.
    void closeModal()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
        settle();
        activate(mainWindow());
    }

    // Storage over the fixture home with its largest folder entered.
    void enterLargestFolder()
    {
        showScreen(Screen::analyze);
        analyzeHome();
        // Copied, because entering the folder makes the model analyze another path while the
        // chosen entry's path is still needed for the last check.
        const std::vector<AnalyzeEntry> entries = *model().analyzeReport()->entries;
        // entriesBySize gives indices into entries, largest first, so its front picks the entry
        // expected in the first row. The fixture home must therefore have at least one entry.
        const AnalyzeEntry largest = entries.at(storage::entriesBySize(entries).front());
        ASSERT_TRUE(storage::isFolder(largest) && largest.path);
        ASSERT_NE(tabTo(QStringLiteral("storage.entryRows")), nullptr);
        pressKey(Qt::Key_Return);
        settle();
        ASSERT_EQ(model().analyzePath(), QString::fromStdString(*largest.path));
    }
};

TEST_F(ReturnAndBackKeysTest, TheHomeFaceStartsOnItsMainButtonAndReturnPressesTheFocusedOne)
{
    EXPECT_EQ(focusName(), "home.scanButton") << "at start";

    // Return and Enter on Details open the workspace; nothing is scanned.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        ASSERT_NE(tabTo(QStringLiteral("home.detailsButton")), nullptr);
        // Qt reports the numeric pad's Enter as Key_Enter with the keypad modifier, so the press
        // carries both.
        pressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        settle();
        EXPECT_NE(workspace(), nullptr) << "key " << key;
        EXPECT_EQ(content().phase(), HomePhase::idle()) << "key " << key;
        // Back to the home face, where the next key's Details button is.
        model().setShowingDetails(false);
        settle();
    }

    // Return on "Remove unused apps" opens its sheet.
    ASSERT_NE(tabTo(QStringLiteral("home.uninstallEntry")), nullptr);
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_NE(qobject_cast<QDialog*>(QApplication::activeModalWidget()), nullptr);
    EXPECT_EQ(content().phase(), HomePhase::idle());
    closeModal();

    // With the focus on no button, Return still presses the main one.
    ASSERT_NE(tabTo(QStringLiteral("home.scanButton")), nullptr);
    // Puts the focus on the face itself, which isn't a button, so Return has to fall through to
    // the main one.
    content().home()->setFocus();
    pressKey(Qt::Key_Return);
    // Can be checked without a race: the scan phase ends by the test's clock, which nobody moves
    // here.
    EXPECT_EQ(content().phase(), HomePhase::scanning());
}

TEST_F(ReturnAndBackKeysTest, ReturnPressesWorkspaceButtonsAndTheFocusOutlivesTheirRuns)
{
    showScreen(Screen::clean);
    // The empty page's button goes once its preview has a report: the
    // header's "Preview cleanup" has the focus then, and Tab goes on from it.
    ASSERT_NE(tabTo(QStringLiteral("clean.emptyPreview")), nullptr);
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_TRUE(model().cleanReport().has_value()) << "Return ran the preview";
    // The focus is read once the main window is active again, so the name is that of the widget
    // which would receive the next key.
    activate(mainWindow());
    EXPECT_EQ(focusName(), "clean.preview");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "clean.cleanNow");

    // The header's and the toolbar's buttons keep the focus through their
    // runs, by Space and by Return.
    for (const char* name : { "clean.preview", "clean.toolbarPreview" }) {
        for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return }) {
            SCOPED_TRACE(std::string(name) + (key == Qt::Key_Space ? " by Space" : " by Return"));
            ASSERT_NE(tabTo(QString::fromLatin1(name)), nullptr);
            // A new spy for each press, made before it, so a report from an earlier run can't
            // count for this one. The two buttons and two keys make four runs.
            QSignalSpy reports(&model(), &AppModel::cleanReportChanged);
            pressKey(key);
            settle();
            activate(mainWindow());
            EXPECT_GT(reports.count(), 0) << "the preview ran";
            EXPECT_EQ(focusName(), name);
        }
    }
}

TEST_F(ReturnAndBackKeysTest, BackspaceAndAltLeftGoBackUpAFolderButBackspaceStillEditsTheField)
{
    for (const QKeyCombination keys : { QKeyCombination(Qt::Key_Backspace), Qt::ALT | Qt::Key_Left }) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        // Measures the home folder again and enters its largest child, so both key combinations
        // start one level down.
        enterLargestFolder();
        pressKey(keys.key(), keys.keyboardModifiers());
        // Going back isn't finished when the key press returns, so the path is polled.
        EXPECT_TRUE(test::spinUntil([this] { return model().analyzePath() == fixture.home(); }));
        settle();
    }

    enterLargestFolder();
    auto* field = qobject_cast<QLineEdit*>(tabTo(QStringLiteral("storage.field")));
    ASSERT_NE(field, nullptr);
    // Tabbing into a line edit selects its text, and Backspace would then clear it all. Moving to
    // the end without marking leaves one character to delete, so "/home" would become "/hom".
    field->end(false);
    const QString typed = field->text();
    pressKey(Qt::Key_Backspace);
    settle();
    EXPECT_EQ(field->text(), typed.chopped(1));
    // The key must be used up by the field; if it also went back, the path would be the home
    // folder again.
    EXPECT_NE(model().analyzePath(), fixture.home()) << "still in the entered folder";
}

TEST_F(ReturnAndBackKeysTest, TheRowMenuIsInTheAccessibilityTreeWhileItIsOpen)
{
    showScreen(Screen::analyze);
    analyzeHome();
    auto* rows = tabTo(QStringLiteral("storage.entryRows"));
    ASSERT_NE(rows, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
    // Taken while no menu is open. With 3 rows the open menu is expected as child 3, making 4
    // children, and the count has to fall back to 3 once it closes.
    const int rowCount = list->childCount();
    for (const QKeyCombination keys : { QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10 }) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        pressKey(keys.key(), keys.keyboardModifiers());
        ASSERT_TRUE(test::spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(menu);
        ASSERT_EQ(list->childCount(), rowCount + 1);
        EXPECT_EQ(list->child(rowCount), read) << "the list holds the open menu after its rows";
        EXPECT_EQ(list->indexOfChild(read), rowCount);
        // Parent and child must agree in both directions, or a screen reader could enter the menu
        // and not find its way back to the list.
        EXPECT_EQ(read->parent(), list);
        EXPECT_EQ(read->role(), QAccessible::PopupMenu);
        QAccessibleInterface* item = read->child(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), "Scan this folder");
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->parent(), read);
        EXPECT_EQ(read->indexOfChild(item), 0);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        menu->close();
        test::processPostedEvents();
        // Carries out pending deletions at once, so a closed menu that waits for deletion isn't
        // still counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(list->childCount(), rowCount) << "closed, it is gone";
        activate(mainWindow());
    }

    // Pressed by a screen reader, an item does what a click does: the menu
    // closes and the folder is scanned.
    pressKey(Qt::Key_Menu);
    ASSERT_TRUE(test::spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Kept for comparison: the item's effect shows as a change of the analyzed path.
    const auto before = model().analyzePath();
    QAccessible::queryAccessibleInterface(menu)->child(0)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(test::spinUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_NE(model().analyzePath(), before);
}

TEST_F(ReturnAndBackKeysTest, F10OpensTheMenuBar)
{
    // The home face comes first because showing a screen opens the workspace, which then stays
    // open for the second round.
    for (const bool inWorkspace : { false, true }) {
        SCOPED_TRACE(inWorkspace ? "in the workspace" : "on the home face");
        if (inWorkspace)
            showScreen(Screen::analyze);
        pressKey(Qt::Key_F10);
        ASSERT_TRUE(test::spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu->objectName(), QStringLiteral("applicationMenu"));
        // The arrow keys go on to the next menu, as in any menu bar.
        pressKey(Qt::Key_Right);
        ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("cleanupMenu"));
        // The first Escape closes the open menu and the second leaves the menu bar, so the next
        // round starts with the keys going to the window.
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Escape);
        test::processPostedEvents();
        activate(mainWindow());
    }
}

} // namespace
} // namespace vexo::uitest
