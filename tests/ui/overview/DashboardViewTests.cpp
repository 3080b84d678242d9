#include "ui/harness/UiTest.h"
#include "ui/overview/QStringPrinting.h"

#include "app/ui/kit/MetricTile.h"
#include "app/ui/overview/DashboardView.h"
#include "app/ui/overview/OverviewPage.h"

#include <QPushButton>

namespace vexo::uitest {
namespace {

using namespace ui::overview;
using Tile = OverviewPage::Tile;

using DashboardViewTest = UiTest;

TEST_F(DashboardViewTest, FreeSpaceFollowsTheModelsVolumeFigures)
{
    fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 1'000'000'000'000 });
    DashboardView view(model());
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownValue(), QStringLiteral("—"));

    model().refreshCapacities();
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownValue(), QStringLiteral("50 GB"));
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownCaption(), QStringLiteral("of 1 TB on the startup disk"));
    EXPECT_DOUBLE_EQ(*view.page()->tile(Tile::freeSpace)->shownProgress(), 0.05);
}

TEST_F(DashboardViewTest, RefreshWaitsWhileARunIsGoing)
{
    DashboardView view(model());
    QPushButton* refresh = view.page()->refreshButton();
    EXPECT_TRUE(refresh->isEnabled());

    const std::optional<AppModel::RunContext> run = model().beginRun(QStringLiteral("Cleanup"), {});
    ASSERT_TRUE(run.has_value());
    EXPECT_FALSE(refresh->isEnabled());

    model().completeRun(*run, 0);
    EXPECT_TRUE(refresh->isEnabled());
}

} // namespace
} // namespace vexo::uitest
