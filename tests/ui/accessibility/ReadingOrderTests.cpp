/*
 * Compares the order in which a screen reader meets the elements of a window with the order in
 * which they are seen. orderFaults flattens the accessible tree, keeps the visible stops and tests
 * neighbouring pairs by their rectangles, and expectReadAsSeen reports the pairs that go
 * backwards. The tests bring up one window or panel after another, letting it settle or waiting
 * for it to open, because the rectangles mean something only once it is laid out.
 */
#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/LogListView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QListView>
#include <QRegularExpression>

#include <algorithm>

namespace vexo::uitest {
namespace {

using namespace ui;

// Where an element is seen, in the window's coordinates.
QRect placeOf(const AccessibleNode& node)
{
    // The node must belong to a widget, as the cast isn't checked here; orderFaults drops other
    // nodes before it asks for places.
    const auto* widget = qobject_cast<const QWidget*>(node.object);
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The elements a screen reader stops at (texts, buttons, fields, boxes, lists)
// must come in the order they are seen: top to bottom, and on a shared line
// leading to trailing. A trailing column (a row's size beside its two lines
// of text) may be read after the leading one, even from higher up.
QStringList orderFaults(QWidget& root)
{
    std::vector<AccessibleNode> read;
    for (const AccessibleNode& node : accessibleTree(root)) {
        const auto* widget = qobject_cast<const QWidget*>(node.object);
        const bool isLeaf = node.role == QAccessible::StaticText || node.role == QAccessible::PushButton
            || node.role == QAccessible::Button || node.role == QAccessible::CheckBox
            || node.role == QAccessible::EditableText || node.role == QAccessible::ComboBox
            || node.role == QAccessible::List || node.role == QAccessible::PageTabList;
        // Hidden and zero-sized widgets have no place on screen to compare, and placeOf needs a
        // real widget.
        if (isLeaf && widget != nullptr && widget->isVisible() && !widget->size().isEmpty())
            read.push_back(node);
    }
    QStringList faults;
    // Starts at the second element, so an empty or one-element list gives no faults. Just
    // neighbours are compared, which names the exact pair where the order breaks.
    for (std::size_t index = 1; index < read.size(); ++index) {
        const QRect before = placeOf(read[index - 1]);
        const QRect after = placeOf(read[index]);
        // QRect's bottom is top + height - 1. An element at top 10 with height 20 ends at 29, so
        // one starting at 30 is on the next line, while one starting at 20 shares the line.
        const bool sameLine = after.top() < before.bottom() && before.top() < after.bottom();
        const bool isAbove = after.bottom() <= before.top();
        const bool isTrailingColumn = after.left() >= before.right();
        // Take a first element at left 0, top 40, sized 100 by 20, so its right is 99. A next one
        // spanning 10 to 29 vertically is above it: at left 50 that is a fault, at left 120 it
        // counts as a trailing column and passes.
        if ((isAbove && !isTrailingColumn) || (sameLine && after.right() <= before.left()))
            faults.append(
                describeNode(read[index - 1]) + QStringLiteral("  read before  ") + describeNode(read[index]));
    }
    return faults;
}

class ReadingOrderTest : public ProgramTest {
protected:
    ReadingOrderTest() { startProgram(); }

    void expectReadAsSeen(QWidget& root, const std::string& what)
    {
        // Uses EXPECT, so one badly ordered window doesn't keep the later ones from being checked.
        const QStringList faults = orderFaults(root);
        EXPECT_TRUE(faults.isEmpty()) << what << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ReadingOrderTest, EveryWindowSheetAndAlertReadsTopToBottomLeadingToTrailing)
{
    showScreen(Screen::uninstall);
    inspectAtlas();
    expectReadAsSeen(*workspace()->currentScreen(), "the Applications details");

    // The console has to be visible and filled by the preview before its elements can be placed.
    model().setConsoleVisible(true);
    runPreview();
    expectReadAsSeen(*workspace()->findChild<ConsolePanel*>(), "the console");

    forEachSettingsTab([this](QWidget& settings, const QString& tab) {
        expectReadAsSeen(settings, "the settings' " + tab.toStdString() + " tab");
    });
    static_cast<QWidget*>(shell().settingsWindow())->close();

    ASSERT_FALSE(model().requestClean().has_value());
    // The alert may open after requestClean has returned, so the test waits for it to become the
    // active modal window.
    ASSERT_TRUE(test::spinUntil([] { return qobject_cast<Alert*>(QApplication::activeModalWidget()) != nullptr; }));
    auto* alert = qobject_cast<Alert*>(QApplication::activeModalWidget());
    expectReadAsSeen(*alert, "the clean alert");
    // Rejecting leaves the clean unconfirmed and frees the main window for the next steps.
    alert->reject();
    settle();

    // The removal sheet opens from a row on the home face, so the workspace has to be left first.
    model().setShowingDetails(false);
    settle();
    content().home()->uninstallRow()->click();
    settle();
    auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    expectReadAsSeen(*sheet, "the app-removal sheet");
    sheet->reject();
}

// Controls placed by hand or put in their place late: Details in the home
// face's top corner, the toolbar's Home, the settings' tab bar (checked with
// every window above).
TEST_F(ReadingOrderTest, TheHomeFaceAndTheWorkspaceToolbarReadAsSeen)
{
    expectReadAsSeen(*content().home(), "the home face");
    const std::vector<AccessibleNode> home = accessibleTree(*content().home());
    // Searches in reading order, not by position, so this pins which button a screen reader meets
    // first.
    const auto firstButton = std::find_if(home.begin(), home.end(), [](const AccessibleNode& node) {
        return node.role == QAccessible::PushButton || node.role == QAccessible::Button;
    });
    ASSERT_NE(firstButton, home.end());
    EXPECT_EQ(firstButton->name.toStdString(), "Details") << "seen first, at the top";

    openWorkspace();
    auto* toolbar = workspace()->findChild<QWidget*>(QStringLiteral("workspace.toolbar"));
    ASSERT_NE(toolbar, nullptr);
    expectReadAsSeen(*toolbar, "the workspace's toolbar");
}

TEST_F(ReadingOrderTest, ConsoleLinesReadWithTheirTime)
{
    openWorkspace();
    model().setConsoleVisible(true);
    runPreview();
    auto* console = workspace()->findChild<ConsolePanel*>();
    ASSERT_NE(console, nullptr);
    QAbstractItemModel* lines = console->output()->model();
    ASSERT_GT(lines->rowCount(), 0);
    std::vector<AccessibleNode> rows;
    for (const AccessibleNode& node : accessibleTree(*console)) {
        if (node.role == QAccessible::ListItem)
            rows.push_back(node);
    }
    // One accessible item per model row; the equal counts also keep the indexing below in range.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(lines->rowCount()));
    for (int row = 0; row < lines->rowCount(); ++row) {
        const QModelIndex index = lines->index(row, 0);
        const QString read = rows[static_cast<std::size_t>(row)].name;
        // The spoken name must end with the line's text and begin with a time such as 9:05 or
        // 14:30, so the time is read before the text.
        EXPECT_TRUE(read.endsWith(index.data(Qt::DisplayRole).toString())) << read.toStdString();
        EXPECT_TRUE(read.contains(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}")))) << read.toStdString();
    }
}

} // namespace
} // namespace vexo::uitest
