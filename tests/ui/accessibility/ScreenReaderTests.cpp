#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/ApplicationRowTexts.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/apps/UninstallView.h"
#include "app/ui/clean/CleanRowTexts.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/settings/SettingsView.h"
#include "app/ui/storage/StorageRowTexts.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace vexo::uitest {
namespace {

using namespace ui;

class ScreenReaderTest : public ProgramTest {
protected:
    ScreenReaderTest() { startProgram(); }

    // Walks the widget's tree and fails with the faults and the whole tree.
    void expectReadable(QWidget& root, const QString& what)
    {
        const std::vector<AccessibleNode> nodes = accessibleTree(root);
        const QStringList faults = readabilityFaults(nodes);
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n"
                                      << faults.join(QLatin1Char('\n')).toStdString() << "\n\n"
                                      << describeTree(nodes).toStdString();
    }

    // The names of the rows of the list named `listName`, in order.
    std::vector<AccessibleNode> rowsOf(QWidget& root, const QString& listName)
    {
        const std::vector<AccessibleNode> nodes = accessibleTree(root);
        std::vector<AccessibleNode> rows;
        for (const AccessibleNode& node : nodes) {
            if (node.role == QAccessible::ListItem && !node.path.isEmpty() && node.path.back() == listName)
                rows.push_back(node);
        }
        return rows;
    }
};

TEST_F(ScreenReaderTest, EveryScreenNamesEachControlListAndCardInEachState)
{
    expectReadable(mainWindow(), QStringLiteral("the home screen"));
    for (Screen screen : allScreens)
        expectReadable(showScreen(screen), QStringLiteral("the empty ") + rawValue(screen) + QStringLiteral(" screen"));

    runPreview();
    QWidget& clean = showScreen(Screen::clean);
    expectReadable(clean, QStringLiteral("the Clean screen with a report"));
    qobject_cast<CleanView*>(&clean)->picker()->setExpanded(true);
    expectReadable(clean, QStringLiteral("the Clean screen with the picker open"));

    analyzeHome();
    expectReadable(showScreen(Screen::analyze), QStringLiteral("the Storage screen with a report"));
    showScreen(Screen::uninstall);
    inspectAtlas();
    expectReadable(*workspace()->currentScreen(), QStringLiteral("the Applications screen inspecting Atlas"));
    expectReadable(showScreen(Screen::history), QStringLiteral("the History screen with runs"));

    model().setConsoleVisible(true);
    settle();
    expectReadable(*workspace(), QStringLiteral("the workspace with the console"));

    forEachSettingsTab([this](QWidget& settings, const QString& tab) {
        expectReadable(settings, QStringLiteral("the settings' ") + tab + QStringLiteral(" tab"));
    });
    static_cast<QWidget*>(shell().settingsWindow())->close();

    ASSERT_FALSE(model().requestClean().has_value());
    ASSERT_TRUE(test::spinUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* alert = QApplication::activeModalWidget();
    expectReadable(*alert, QStringLiteral("the clean alert"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(alert)->role(), QAccessible::Dialog);
    qobject_cast<QDialog*>(alert)->reject();
    settle();

    model().setShowingDetails(false);
    settle();
    content().home()->uninstallRow()->click();
    settle();
    auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    expectReadable(*sheet, QStringLiteral("the app-removal sheet"));
    sheet->reject();
}

// Tab through every window and screen: whatever a screen reader is told has
// the focus is named and has a role (no unnamed "filler" beside the named
// page it belongs to).
TEST_F(ScreenReaderTest, WhatHasTheFocusIsNamedAndNoFillerClaimsIt)
{
    const auto walk = [](QWidget& window, const std::string& what) {
        activate(window);
        const auto stops = static_cast<int>(tabStops(window).size());
        for (int press = 0; press <= stops; ++press) {
            for (const AccessibleNode& node : accessibleTree(window)) {
                const bool isFiller = node.role == QAccessible::Client || node.role == QAccessible::NoRole;
                if (node.state.focused && (node.name.trimmed().isEmpty() || isFiller))
                    ADD_FAILURE() << what << ": " << describeNode(node).trimmed().toStdString() << " has the focus in\n"
                                  << describeTree(accessibleTree(window)).toStdString();
            }
            pressKey(Qt::Key_Tab);
        }
    };
    walk(mainWindow(), "the home face");
    for (Screen screen : allScreens) {
        showScreen(screen);
        walk(mainWindow(), rawValue(screen).toStdString());
    }
    forEachSettingsTab([&walk](QWidget& settings, const QString& tab) { walk(settings, tab.toStdString()); });
}

// The puppy is a picture, named once: not a "filler", not also the name of
// the ring's centre around it.
TEST_F(ScreenReaderTest, TheMascotIsAPictureNamedOnce)
{
    for (const HomePhase& phase : { HomePhase::idle(), HomePhase::scanning(), HomePhase::cleaning() }) {
        content().home()->setPhase(phase);
        std::map<QString, std::vector<AccessibleNode>> byName;
        for (const AccessibleNode& node : accessibleTree(*content().home())) {
            if (node.name.contains(QStringLiteral("Vexo the puppy")))
                byName[node.name].push_back(node);
        }
        ASSERT_EQ(byName.size(), 1U) << static_cast<int>(phase.kind);
        const std::vector<AccessibleNode>& read = byName.begin()->second;
        ASSERT_EQ(read.size(), 1U) << byName.begin()->first.toStdString();
        EXPECT_EQ(roleName(read.front().role).toStdString(), roleName(QAccessible::Graphic).toStdString());
    }
}

// A card's title is heard once: as the group's name (its header's label is
// not read again), or as its one list's name; a report section's name from
// its header button and its list, not also from the card around them.
TEST_F(ScreenReaderTest, ACardsTitleIsReadOnce)
{
    const auto countNamed = [](QWidget& root, const QString& name) {
        const std::vector<AccessibleNode> nodes = accessibleTree(root);
        return std::count_if(
            nodes.begin(), nodes.end(), [&name](const AccessibleNode& node) { return node.name == name; });
    };
    runPreview();
    analyzeHome();
    int titled = 0;
    for (Screen screen : allScreens) {
        QWidget& shown = showScreen(screen);
        for (Card* card : shown.findChildren<Card*>()) {
            if (!card->isVisible() || card->shownTitle().isEmpty())
                continue;
            ++titled;
            EXPECT_EQ(countNamed(*card, card->shownTitle()), 1) << card->shownTitle().toStdString() << "\n"
                                                                << describeTree(accessibleTree(*card)).toStdString();
        }
    }
    EXPECT_GT(titled, 3);

    QWidget& clean = showScreen(Screen::clean);
    const QString section = translated(QString::fromStdString(model().cleanReport()->sections.front().name));
    auto* card = clean.findChild<QWidget*>(QStringLiteral("clean.sectionCard"));
    ASSERT_NE(card, nullptr);
    // The header button and the list say it; the card around them and the
    // label the button draws do not.
    EXPECT_EQ(countNamed(*card, section), 2) << describeTree(accessibleTree(*card)).toStdString();
    EXPECT_NE(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name), section);
}

// A value tile is a group its title names: the title is not read again by
// its label, its symbol or its bar.
TEST_F(ScreenReaderTest, AMetricTilesTitleIsReadOnce)
{
    int tiles = 0;
    const auto check = [&tiles](QWidget& root) {
        for (MetricTile* tile : root.findChildren<MetricTile*>()) {
            if (!tile->isVisible())
                continue;
            ++tiles;
            const std::vector<AccessibleNode> nodes = accessibleTree(*tile);
            const auto named = std::count_if(nodes.begin(), nodes.end(),
                [tile](const AccessibleNode& node) { return node.name == tile->shownTitle(); });
            EXPECT_EQ(named, 1) << tile->shownTitle().toStdString() << "\n" << describeTree(nodes).toStdString();
            EXPECT_TRUE(readabilityFaults(nodes).isEmpty())
                << tile->shownTitle().toStdString() << "\n" << describeTree(nodes).toStdString();
        }
    };
    check(mainWindow());
    check(showScreen(Screen::dashboard));
    EXPECT_GE(tiles, 9) << "the home face's three and the Overview's six";
}

TEST_F(ScreenReaderTest, PaintedRowsReadTheirWholeContentAndTheChosenAppIsSelected)
{
    runPreview();
    QWidget& clean = showScreen(Screen::clean);
    const CleanReport& report = *model().cleanReport();
    for (const CleanSection& section : report.sections) {
        const QString name = QString::fromStdString(section.name);
        std::vector<QString> expected;
        for (const CleanNote& note : section.notes)
            expected.push_back(noteRowText(note));
        for (const CleanItem& item : section.items)
            expected.push_back(itemRowText(item));
        std::vector<QString> read;
        for (const AccessibleNode& row : rowsOf(clean, name))
            read.push_back(row.name);
        EXPECT_EQ(read, expected) << name.toStdString();
    }

    analyzeHome();
    QWidget& storage = showScreen(Screen::analyze);
    std::vector<QString> entries;
    for (std::size_t index : storage::entriesBySize(*model().analyzeReport()->entries))
        entries.push_back(storage::entryRowText(model().analyzeReport()->entries->at(index)));
    std::vector<QString> readEntries;
    for (const AccessibleNode& row : rowsOf(storage, QStringLiteral("Largest folders and files")))
        readEntries.push_back(row.name);
    EXPECT_FALSE(entries.empty());
    EXPECT_EQ(readEntries, entries);

    QWidget& applications = showScreen(Screen::uninstall);
    inspectAtlas();
    auto* view = qobject_cast<ui::apps::UninstallView*>(&applications);
    ASSERT_NE(view, nullptr);
    const std::vector<InstalledApp>& listed = view->appColumn()->listedApps();
    const std::vector<AccessibleNode> rows = rowsOf(applications, QStringLiteral("Applications"));
    ASSERT_EQ(rows.size(), listed.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const bool isAtlas = listed[row].name == "Atlas";
        EXPECT_EQ(rows[row].name, ui::apps::appRowText(ui::apps::InstalledAppRow(listed[row], isAtlas)));
        // Chosen is a state a screen reader hears, not only a tint.
        EXPECT_EQ(rows[row].state.selected, isAtlas) << listed[row].name;
        EXPECT_TRUE(rows[row].state.selectable);
    }
}

} // namespace
} // namespace vexo::uitest
