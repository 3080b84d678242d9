#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/widgets/LinearProgress.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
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

TEST_F(StatesAndValuesTest, BarsAndTheRingAreProgressBarsWithValues)
{
    QAccessibleInterface* ring = accessibleOf(mainWindow().findChild<QWidget*>(QStringLiteral("home.ring")));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(roleName(ring->role()).toStdString(), roleName(QAccessible::ProgressBar).toStdString());
    ASSERT_NE(ring->valueInterface(), nullptr);
    EXPECT_EQ(ring->valueInterface()->currentValue().toDouble(), 0);
    EXPECT_EQ(ring->valueInterface()->maximumValue().toDouble(), 100);
    EXPECT_FALSE(ring->text(QAccessible::Name).isEmpty());

    StatCard* freeSpace = content().home()->freeSpaceTile();
    auto* bar = freeSpace->findChild<LinearProgress*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fraction(), 0.81, 0.001) << "drawn: the used share";
    QAccessibleInterface* read = accessibleOf(bar);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(roleName(read->role()).toStdString(), roleName(QAccessible::ProgressBar).toStdString());
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "Free space");
    ASSERT_NE(read->valueInterface(), nullptr);
    EXPECT_NEAR(read->valueInterface()->currentValue().toDouble(), 81, 0.001) << "read: the share drawn";
    EXPECT_EQ(read->text(QAccessible::Value).toStdString(), "81%");
    EXPECT_EQ(read->text(QAccessible::Description).toStdString(), "81% used");

    // The Overview's bars too.
    int bars = 0;
    for (auto* overviewBar : showScreen(Screen::dashboard).findChildren<LinearProgress*>()) {
        if (!overviewBar->isVisible())
            continue;
        ++bars;
        QAccessibleInterface* element = accessibleOf(overviewBar);
        EXPECT_EQ(roleName(element->role()).toStdString(), roleName(QAccessible::ProgressBar).toStdString());
        ASSERT_NE(element->valueInterface(), nullptr);
        EXPECT_NEAR(element->valueInterface()->currentValue().toDouble(), overviewBar->fraction() * 100, 0.001);
    }
    EXPECT_GT(bars, 0);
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
    const QString action = wasExpanded ? QStringLiteral("collapse") : QStringLiteral("expand");
    EXPECT_TRUE(element->actionInterface()->actionNames().contains(action));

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
