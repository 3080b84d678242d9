#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeRules.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/widgets/LinearProgress.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QComboBox>

namespace vexo::uitest {
namespace {

using namespace ui;

QAccessibleInterface* accessibleOf(QWidget* widget)
{
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// What a screen reader hears besides names: the values of progress bars,
// whether a section is open, and the labels of pickers.
class StatesAndValuesTest : public ProgramTest {
protected:
    StatesAndValuesTest()
    {
        // 19 GB free of 100 GB: 81 % used, which the bar draws.
        fixture.volumes->setAnswer(VolumeCapacities { 19'000'000'000, 100'000'000'000 });
        startProgram();
    }
};

// A progress bar reads its value and offers nothing to do: the desktop's
// bridge would offer "Increase" and "Decrease" on a value interface, which
// cannot move it.
void expectReadOnlyProgressBar(QAccessibleInterface* element, const std::string& what)
{
    ASSERT_NE(element, nullptr) << what;
    EXPECT_EQ(roleName(element->role()).toStdString(), roleName(QAccessible::ProgressBar).toStdString()) << what;
    EXPECT_EQ(busActionNames(*element), QStringList()) << what;
    EXPECT_EQ(element->valueInterface(), nullptr) << what;
    EXPECT_TRUE(element->text(QAccessible::Value).endsWith(QLatin1Char('%'))) << what;
}

TEST_F(StatesAndValuesTest, BarsAndTheRingAreProgressBarsWithValues)
{
    QAccessibleInterface* ring = accessibleOf(mainWindow().findChild<QWidget*>(QStringLiteral("home.ring")));
    expectReadOnlyProgressBar(ring, "the ring");
    EXPECT_EQ(ring->text(QAccessible::Value).toStdString(), "0%");
    EXPECT_EQ(ring->text(QAccessible::Description).toStdString(), "0%");
    // Named by what it measures.
    EXPECT_EQ(ring->text(QAccessible::Name).toStdString(), "Scan progress");

    StatCard* freeSpace = content().home()->freeSpaceTile();
    auto* bar = freeSpace->findChild<LinearProgress*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fraction(), 0.81, 0.001) << "drawn: the used share";
    QAccessibleInterface* read = accessibleOf(bar);
    expectReadOnlyProgressBar(read, "the free space tile's bar");
    // Named by the share it draws, not by the tile's title ("Free space"),
    // which would say the opposite.
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "81% used");
    EXPECT_EQ(read->text(QAccessible::Value).toStdString(), "81%") << "read: the share drawn";
    EXPECT_EQ(read->text(QAccessible::Description).toStdString(), "81% used");

    // The Overview's Free space bar draws the free share, and says so.
    QWidget& overview = showScreen(Screen::dashboard);
    auto* overviewFree = overview.findChild<QWidget*>(QStringLiteral("overview.tile.freeSpace"));
    ASSERT_NE(overviewFree, nullptr);
    auto* freeBar = overviewFree->findChild<LinearProgress*>();
    ASSERT_NE(freeBar, nullptr);
    EXPECT_NEAR(freeBar->fraction(), 0.19, 0.001) << "drawn: the free share";
    QAccessibleInterface* freeRead = accessibleOf(freeBar);
    expectReadOnlyProgressBar(freeRead, "the Overview's free space bar");
    EXPECT_EQ(freeRead->text(QAccessible::Name).toStdString(), "19% free");
    EXPECT_EQ(freeRead->text(QAccessible::Value).toStdString(), "19%");
    EXPECT_EQ(freeRead->text(QAccessible::Description).toStdString(), "19% free");

    // The Overview's bars too.
    int bars = 0;
    for (auto* overviewBar : showScreen(Screen::dashboard).findChildren<LinearProgress*>()) {
        if (!overviewBar->isVisible())
            continue;
        ++bars;
        QAccessibleInterface* element = accessibleOf(overviewBar);
        expectReadOnlyProgressBar(element, overviewBar->accessibleName().toStdString());
        EXPECT_EQ(element->text(QAccessible::Value),
            QString::number(qRound(overviewBar->fraction() * 100)) + QLatin1Char('%'));
    }
    EXPECT_GT(bars, 0);
}

TEST_F(StatesAndValuesTest, TheRingIsNamedByTheRunItMeasures)
{
    struct Case {
        HomePhase phase;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases {
        { HomePhase::idle(), "Scan progress" },
        { HomePhase::scanning(), "Scan progress" },
        { HomePhase::found(1000), "Scan progress" },
        { HomePhase::nothingFound(), "Scan progress" },
        { HomePhase::cleaning(), "Cleanup progress" },
        { HomePhase::done(1000), "Cleanup progress" },
        { HomePhase::trashEmptied(1000), "Cleanup progress" },
        { HomePhase::failed(QStringLiteral("No")), std::nullopt },
    };
    for (const Case& test : cases) {
        const std::optional<QString> name = ringAccessibleName(test.phase);
        EXPECT_EQ(name ? std::optional(name->toStdString()) : std::nullopt, test.name)
            << static_cast<int>(test.phase.kind);
    }

    // The shown ring follows; a failure keeps the name of the run that failed.
    HomeFace* face = content().home();
    auto* ring = mainWindow().findChild<QWidget*>(QStringLiteral("home.ring"));
    face->setPhase(HomePhase::cleaning());
    EXPECT_EQ(accessibleOf(ring)->text(QAccessible::Name).toStdString(), "Cleanup progress");
    face->setPhase(HomePhase::failed(QStringLiteral("No")));
    EXPECT_EQ(accessibleOf(ring)->text(QAccessible::Name).toStdString(), "Cleanup progress");
    face->setPhase(HomePhase::idle());
    EXPECT_EQ(accessibleOf(ring)->text(QAccessible::Name).toStdString(), "Scan progress");
}

TEST_F(StatesAndValuesTest, ASectionHeaderSaysWhetherItIsOpenAndOpensWithItsAction)
{
    runPreview();
    QWidget& clean = showScreen(Screen::clean);
    auto* header = clean.findChild<SectionHeaderButton*>(QStringLiteral("clean.sectionHeader"));
    ASSERT_NE(header, nullptr);
    QAccessibleInterface* element = accessibleOf(header);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->actionInterface(), nullptr);
    const bool wasExpanded = element->state().expanded;
    EXPECT_TRUE(element->state().expandable);
    EXPECT_NE(element->state().collapsed, wasExpanded);
    // Words, as a screen reader may show them: not "collapse" or "expand".
    const QString action = wasExpanded ? QStringLiteral("Collapse") : QStringLiteral("Expand");
    EXPECT_EQ(element->actionInterface()->actionNames(), (QStringList { QStringLiteral("Press"), action }));

    element->actionInterface()->doAction(action);
    settle();
    element = accessibleOf(header);
    EXPECT_EQ(element->state().expanded, !wasExpanded);
    EXPECT_EQ(element->state().collapsed, wasExpanded);
    EXPECT_EQ(header->chevronSymbol(), wasExpanded ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"));
}

TEST_F(StatesAndValuesTest, PickersAreNamedByTheirLabels)
{
    const std::vector<AccessibleNode> history = accessibleTree(showScreen(Screen::history));
    const auto historyPickers = nodesWithRole(history, QAccessible::ComboBox);
    ASSERT_FALSE(historyPickers.empty());
    EXPECT_EQ(historyPickers.front().name.toStdString(), "Show the last");

    forEachSettingsTab([](QWidget& settings, const QString& tab) {
        for (const AccessibleNode& picker : nodesWithRole(accessibleTree(settings), QAccessible::ComboBox)) {
            if (picker.object != nullptr && picker.object->objectName() == QStringLiteral("settings.historyLimit")) {
                EXPECT_EQ(picker.name.toStdString(), "Entries to load") << tab.toStdString();
            }
        }
    });
}

} // namespace
} // namespace vexo::uitest
