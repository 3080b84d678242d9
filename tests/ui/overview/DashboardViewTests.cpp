/*
 * Drives the overview page through the application model and checks what its widgets then show. A
 * test sets the answers of the fixture's engine or volumes, builds a DashboardView on the model,
 * asks for a refresh and reads the tiles, cards and labels. To look at the page in the middle of a
 * refresh, the engine's status call is held before the refresh starts and released after the
 * checks. The last two tests put a LocalEngineService in a model of their own, so that collection,
 * model and page are exercised together.
 */
#include "ui/harness/UiTest.h"
#include "ui/overview/QStringPrinting.h"
#include "ui/overview/StatusFixture.h"

#include "app/model/SystemWording.h"
#include "app/platform/EngineService.h"
#include "app/platform/linux/StorageVolumeInfo.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/overview/DashboardView.h"
#include "app/ui/overview/OverviewPage.h"
#include "qtsupport/EventLoop.h"

#include <QAction>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace vexo::uitest {
namespace {

using namespace ui::overview;
using Tile = OverviewPage::Tile;

using DashboardViewTest = UiTest;

TEST_F(DashboardViewTest, FreeSpaceFollowsTheModelsVolumeFigures)
{
    // Free space comes first, then the total: 50 of 1'000 billion bytes read as 50 GB of 1 TB in
    // decimal units, and the bar stands at 0.05.
    fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 1'000'000'000'000 });
    DashboardView view(model(), services());
    // The answer is already set, yet the tile shows a dash: building the view does not read the
    // capacities, the model's refresh does.
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownValue(), QStringLiteral("—"));

    model().refreshCapacities();
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownValue(), QStringLiteral("50 GB"));
    EXPECT_EQ(view.page()->tile(Tile::freeSpace)->shownCaption(), QStringLiteral("of 1 TB on the system disk"));
    EXPECT_DOUBLE_EQ(*view.page()->tile(Tile::freeSpace)->shownProgress(), 0.05);
}

TEST_F(DashboardViewTest, RefreshReadsTheStatusAgainAndWaitsForIt)
{
    fixture.engine->setStatus(fixtureStatus());
    // Must come before the refresh is triggered. Otherwise the call could finish at once and the
    // loading state would be gone before it can be checked.
    fixture.engine->hold(EngineCall::status);
    DashboardView view(model(), services());
    OverviewPage& page = *view.page();
    EXPECT_EQ(page.greetingLabel()->text(), QStringLiteral("System overview"));
    EXPECT_FALSE(page.subtitleLabel()->isVisibleTo(&page));

    page.refreshAction()->trigger();
    // The call does not have to reach the engine within trigger(), so the event loop runs until it
    // is held there.
    ASSERT_TRUE(test::spinUntil([&] { return !fixture.engine->held(EngineCall::status).empty(); }));
    // Exactly one call also shows that building the view did not read the status by itself.
    EXPECT_EQ(fixture.engine->started(EngineCall::status), 1);
    EXPECT_TRUE(page.loadingIndicator()->isVisibleTo(&page));
    EXPECT_EQ(page.subtitleLabel()->text(), QStringLiteral("Reading system information…"));
    EXPECT_FALSE(page.refreshAction()->isEnabled());
    view.resize(1000, 760);
    saveScreenshot(view, QStringLiteral("overview-model-loading-light"));

    fixture.engine->release(EngineCall::status, "status 1");
    // The label and cards are read only once the model has left its loading state; checking right
    // after the release could still see the old page.
    ASSERT_TRUE(test::spinUntil([&] { return !model().isLoadingStatus(); }));
    EXPECT_EQ(page.greetingLabel()->text(), QStringLiteral("atelier — up 3d 4h 12m"));
    EXPECT_EQ(page.tile(Tile::trash)->shownValue(), QStringLiteral("1.23 GB"));
    EXPECT_EQ(page.cards().size(), 7);
    EXPECT_FALSE(page.loadingIndicator()->isVisibleTo(&page));
    EXPECT_TRUE(page.refreshAction()->isEnabled());
}

TEST_F(DashboardViewTest, AQuietRefreshShowsNoProgress)
{
    fixture.engine->setStatus(fixtureStatus());
    fixture.engine->hold(EngineCall::status);
    DashboardView view(model(), services());
    // The argument true makes the refresh quiet. The future is kept so that the test can wait for
    // this very refresh after the release.
    const QFuture<void> refresh = model().refreshStatus(true);
    ASSERT_TRUE(test::spinUntil([&] { return !fixture.engine->held(EngineCall::status).empty(); }));
    EXPECT_FALSE(view.page()->loadingIndicator()->isVisibleTo(view.page()));
    EXPECT_TRUE(view.page()->refreshAction()->isEnabled());
    EXPECT_FALSE(view.page()->subtitleLabel()->isVisibleTo(view.page()));
    fixture.engine->releaseAll();
    ASSERT_TRUE(test::finishes(refresh));
    // Quiet concerns the progress display alone: the new status still reaches the page.
    EXPECT_EQ(view.page()->greetingLabel()->text(), QStringLiteral("atelier — up 3d 4h 12m"));
}

TEST_F(DashboardViewTest, RefreshWaitsWhileARunIsGoing)
{
    DashboardView view(model(), services());
    QAction* refresh = view.page()->refreshAction();
    EXPECT_TRUE(refresh->isEnabled());

    // The context returned here is what completeRun() needs to end the run, hence the hard check
    // before it is dereferenced.
    const std::optional<AppModel::RunContext> run = model().beginRun(QStringLiteral("Cleanup"), {});
    ASSERT_TRUE(run.has_value());
    EXPECT_FALSE(refresh->isEnabled());
    // Qt ignores trigger() on a disabled action. The posted events are processed before counting,
    // so that a start that was merely queued would show up in the count.
    refresh->trigger();
    test::processPostedEvents();
    EXPECT_EQ(fixture.engine->started(EngineCall::status), 0);

    model().completeRun(*run, 0);
    EXPECT_TRUE(refresh->isEnabled());
}

TEST_F(DashboardViewTest, ANewSnapshotReplacesTheCards)
{
    fixture.engine->setStatus(fixtureStatus());
    DashboardView view(model(), services());
    ASSERT_TRUE(test::finishes(model().refreshStatus(false)));
    EXPECT_EQ(view.page()->cards().size(), 7);

    // Three groups of figures are taken away, so their cards have to go: seven cards shrink to the
    // four listed below, in that order. Leftover cards of the first snapshot would make the list
    // longer.
    SystemStatus fewer = strainedStatus();
    fewer.batteries.reset();
    fewer.network.reset();
    fewer.thermal.reset();
    fixture.engine->setStatus(fewer);
    ASSERT_TRUE(test::finishes(model().refreshStatus(false)));
    QStringList titles;
    for (const ui::Card* card : view.page()->cards())
        titles.append(card->shownTitle());
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral("Heavy processes"), QStringLiteral("Hardware"), QStringLiteral("Disks"),
            QStringLiteral("Top processes") }));
    EXPECT_EQ(view.page()->tile(Tile::health)->shownValue(), QStringLiteral("41"));
    EXPECT_EQ(view.page()->errorMessage(), nullptr);
}

// The real collection over a fixture machine whose drivers report a processor
// package, a graphics card, a fan and the machine's power draw.
TEST_F(DashboardViewTest, AMachineWithSensorsShowsTheTemperatureCard)
{
    // As the program shows it, in this system's words.
    const SystemWording wording;
    const test::TempDir& dir = fixture.tempDir();
    // Writes one file of the kernel's hardware monitoring tree below a directory that serves as
    // the root of the fixture machine.
    const auto sensor = [&dir](const std::string& device, const std::string& file, const std::string& value) {
        dir.writeFile("sensors/sys/class/hwmon/" + device + "/" + file, value + "\n");
    };
    // These files hold thousandths of a degree and millionths of a watt: 58125 becomes 58.1 °C and
    // 41700000 becomes 41.7 W. The fan's figure is in turns per minute already.
    sensor("hwmon0", "name", "k10temp");
    sensor("hwmon0", "temp1_label", "Tctl");
    sensor("hwmon0", "temp1_input", "58125");
    sensor("hwmon1", "name", "amdgpu");
    sensor("hwmon1", "temp1_input", "47000");
    sensor("hwmon2", "name", "nct6775");
    // The machine's one fan has number 2, so the reading must not depend on a first fan being
    // there.
    sensor("hwmon2", "fan2_input", "1180");
    sensor("hwmon3", "name", "power_meter");
    sensor("hwmon3", "power1_average", "41700000");
    AppEnvironment environment = fixture.environment();
    // Replaced before the environment is moved into the model, which then collects from the
    // fixture tree.
    environment.engine = std::make_shared<LocalEngineService>((dir.path() / "sensors").string());
    AppModel machine(std::move(environment));
    // Declared after the model it shows, so it is destroyed first.
    DashboardView view(machine, services());
    ASSERT_TRUE(test::finishes(machine.refreshStatus(false)));

    const auto* card = view.page()->findChild<ui::Card*>(QStringLiteral("overview.card.temperature"));
    ASSERT_NE(card, nullptr);
    QStringList rows;
    for (const ui::DetailRow* row : card->findChildren<ui::DetailRow*>())
        rows.append(row->shownLabel() + QLatin1Char('=') + row->shownValue());
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("CPU=58.1 °C"), QStringLiteral("GPU=47.0 °C"), QStringLiteral("Fan=1180 rpm"),
            QStringLiteral("System power=41.7 W") }));
    // No host name or uptime was written below the fixture root, and the greeting falls back to
    // this text.
    EXPECT_EQ(view.page()->greetingLabel()->text(), QStringLiteral("this computer"));
    view.resize(1000, 760);
    saveScreenshots(view, QStringLiteral("overview-sensors"));

    // The same machine without its sensors has no card.
    std::filesystem::remove_all(dir.path() / "sensors/sys/class/hwmon");
    // The second refresh has to read the tree again; readings kept from the first one would bring
    // the card back.
    ASSERT_TRUE(test::finishes(machine.refreshStatus(false)));
    // findChild() also finds hidden widgets, so the card must have left the page and not just be
    // invisible.
    EXPECT_EQ(view.page()->findChild<ui::Card*>(QStringLiteral("overview.card.temperature")), nullptr);
}

// The real collection over this machine, and the real capacities of the
// volume the test's home lies on.
TEST_F(DashboardViewTest, TheLiveMachineRendersThroughTheModel)
{
    AppEnvironment environment = fixture.environment();
    environment.engine = std::make_shared<LocalEngineService>();
    environment.volumes = std::make_shared<StorageVolumeInfo>();
    AppModel live(std::move(environment));
    DashboardView view(live, services());
    ASSERT_TRUE(test::finishes(live.refreshStatus(false)));
    ASSERT_TRUE(live.status().has_value());

    const OverviewPage& page = *view.page();
    // The figures differ from machine to machine, so the checks ask that the placeholders are gone
    // and not for certain values.
    EXPECT_NE(page.greetingLabel()->text(), QStringLiteral("System overview"));
    EXPECT_NE(page.tile(Tile::freeSpace)->shownValue(), QStringLiteral("—"));
    // The test's home has no Trash: nothing in it.
    EXPECT_EQ(page.tile(Tile::trash)->shownValue(), QStringLiteral("Empty"));
    EXPECT_NE(page.findChild<ui::Card*>(QStringLiteral("overview.card.hardware")), nullptr);
    EXPECT_NE(page.findChild<ui::Card*>(QStringLiteral("overview.card.processes")), nullptr);
    // The same page is captured at two sizes, and the name goes into the screenshot's file name to
    // keep the two apart.
    for (const auto& [name, size] : { std::pair { "default", QSize(1000, 760) }, { "minimum", QSize(920, 720) } }) {
        view.resize(size);
        saveScreenshots(view, QStringLiteral("overview-live-model-") + QLatin1String(name));
    }
}

} // namespace
} // namespace vexo::uitest
