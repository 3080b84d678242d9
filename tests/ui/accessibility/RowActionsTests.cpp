/*
 * Finds painted rows through their list's accessibility interface, runs the actions they offer and
 * checks the effect on the clipboard, the recorded file actions or the model. list picks a view on
 * the current screen by its accessible name, and actionsOf turns a row number into that row's
 * actions, so a screen must be shown before either is used. Action names are compared as whole
 * ordered lists, since the names are what a screen reader may present. One test takes the
 * keyboard's way to the same menu.
 */
#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>

namespace vexo::uitest {
namespace {

using namespace ui;

// What a screen reader (or the keyboard) can do on the painted rows besides
// reading them: the same as their menus and double-clicks.
class RowActionsTest : public ProgramTest {
protected:
    RowActionsTest() { startProgram(); }

    // The first list of the screen with this accessible name.
    QListView* list(const QString& name)
    {
        // Looks at the screen shown now, so the name must belong to it. A miss is recorded as a
        // failure but doesn't end the test, which is why callers check for null before going on.
        for (auto* view : workspace()->currentScreen()->findChildren<QListView*>()) {
            if (view->accessibleName() == name)
                return view;
        }
        ADD_FAILURE() << "no list " << name.toStdString();
        return nullptr;
    }

    // Expects the list's accessible children to be numbered as its rows are. A row without an
    // element gives null.
    static QAccessibleActionInterface* actionsOf(QListView* view, int row)
    {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(view)->child(row);
        return element != nullptr ? element->actionInterface() : nullptr;
    }
};

TEST_F(RowActionsTest, ACleanItemRevealsCopiesItsPathAndCopiesItsLine)
{
    runPreview();
    showScreen(Screen::clean);
    // Both are references into the model's report, so no new preview may replace it while they are
    // in use.
    const CleanSection& caches = model().cleanReport()->sections.front();
    const CleanItem& item = caches.items.front();
    ASSERT_TRUE(item.path.has_value());
    const QString path = QString::fromStdString(*item.path);
    QListView* rows = list(QString::fromStdString(caches.name));
    ASSERT_NE(rows, nullptr);
    // A section's notes are listed before its items, so the first item's row equals the number of
    // notes: with 2 notes it is row 2.
    const int row = static_cast<int>(caches.notes.size());
    QAccessibleActionInterface* actions = actionsOf(rows, row);
    ASSERT_NE(actions, nullptr);
    // Named by the menu's words, which a screen reader may show as they are.
    const QString reveal = translated("Show in Finder");
    EXPECT_EQ(reveal.toStdString(), "Show in File Manager");
    // The order is part of the check: reveal, path, line, as in the row's menu.
    EXPECT_EQ(actions->actionNames(), (QStringList { reveal, translated("Copy path"), translated("Copy line") }));
    EXPECT_EQ(actions->localizedActionName(reveal), reveal);

    actions->doAction(reveal);
    // The fixture's file actions record the request, so the path can be compared without opening a
    // file manager.
    EXPECT_EQ(fixture.fileActions->revealed(), QStringList { path });
    actions->doAction(translated("Copy path"));
    EXPECT_EQ(QApplication::clipboard()->text(), path);
    actions->doAction(translated("Copy line"));
    EXPECT_EQ(QApplication::clipboard()->text(), copyLineText(item));
}

TEST_F(RowActionsTest, TheMenuKeyOpensTheMenuOfTheRowTheKeyboardIsOn)
{
    runPreview();
    showScreen(Screen::clean);
    const CleanSection& caches = model().cleanReport()->sections.front();
    // The second item is the target, so that a menu wrongly tied to the first row would copy a
    // different path.
    ASSERT_GE(caches.items.size(), 2U);
    QListView* rows = list(QString::fromStdString(caches.name));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(tabTo(QStringLiteral("clean.sectionRows")), nullptr);
    ASSERT_EQ(focused(), rows);
    pressKey(Qt::Key_Down);
    // One Down lands on the second item, so the keyboard began on the first item and not on a
    // note. With 2 notes the current row is 3.
    ASSERT_EQ(rows->currentIndex().row(), static_cast<int>(caches.notes.size()) + 1);
    pressKey(Qt::Key_Menu);
    ASSERT_TRUE(test::spinUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(menu->objectName(), QStringLiteral("clean.rowMenu"));
    // Position 1 is the entry that copies the path. It is triggered directly, so the menu has to
    // be closed by hand afterwards.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(*caches.items.at(1).path))
        << "the second row's";
    menu->close();
}

TEST_F(RowActionsTest, AStorageFolderOffersItsMenusWordsAndIsScannedByTheFirst)
{
    analyzeHome();
    showScreen(Screen::analyze);
    QListView* rows = list(QStringLiteral("Largest folders and files"));
    ASSERT_NE(rows, nullptr);
    QAccessibleActionInterface* actions = actionsOf(rows, 0);
    ASSERT_NE(actions, nullptr);
    // What Return does comes first; no code words ("reveal", "copyPath").
    EXPECT_EQ(actions->actionNames(),
        (QStringList {
            QStringLiteral("Scan this folder"), QStringLiteral("Show in File Manager"), QStringLiteral("Copy path") }));
    // Read before the action runs, because scanning the folder changes what the list shows. The
    // row's user role carries the path to compare with.
    const QString entered = rows->model()->index(0, 0).data(Qt::UserRole).toString();
    actions->doAction(QStringLiteral("Scan this folder"));
    settle();
    EXPECT_EQ(model().analyzePath(), entered);
}

TEST_F(RowActionsTest, AnApplicationIsChosenByItsPressAction)
{
    showScreen(Screen::uninstall);
    QListView* rows = list(QStringLiteral("Applications"));
    ASSERT_NE(rows, nullptr);
    // Searches from row 0 for one exact match, so a longer name that merely contains the word
    // isn't taken.
    const QModelIndexList found = rows->model()->match(
        rows->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Delta"), 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const int delta = found.front().row();
    QAccessibleActionInterface* actions = actionsOf(rows, delta);
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    settle();
    ASSERT_TRUE(model().uninstallApp().has_value());
    EXPECT_EQ(model().uninstallApp()->name, "Delta");
    // Asks for the element again after settling, so the selected state is the current one and not
    // one read before the press.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(rows)->child(delta)->state().selected);
}

} // namespace
} // namespace vexo::uitest
