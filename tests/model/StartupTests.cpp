#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vexo {
namespace {

using test::ModelFixture;

TEST(ModelStartup, BootstrapReadsTheHomeVolumeAndListensForActivationOnce)
{
    ModelFixture fixture;
    fixture.volumes->setAnswer(VolumeCapacities { 40'000'000'000, 500'000'000'000 });
    AppModel& model = fixture.model();
    EXPECT_EQ(model.freeSpaceBytes(), std::nullopt);

    ASSERT_TRUE(test::finishes(model.bootstrap()));
    EXPECT_EQ(fixture.volumes->lastPath(), fixture.home());
    EXPECT_EQ(model.freeSpaceBytes(), 40'000'000'000);
    EXPECT_EQ(model.capacityBytes(), 500'000'000'000);
    EXPECT_EQ(fixture.activation->listenerCount(), 1);

    ASSERT_TRUE(test::finishes(model.bootstrap()));
    EXPECT_EQ(fixture.activation->listenerCount(), 1);
}

// A window closed while the model still waits on its pools: what the pools
// finished is queued for the model, and a step chained after the model's own
// (as the home screen chains one) must end cancelled, never run on a model
// that is going.
TEST(ModelStartup, ClosingTheModelWithResultsOnTheirWayCancelsWhatWaitsOnThem)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    // Held, so the step is chained before the refresh can finish.
    fixture.engine->hold(EngineCall::status);
    bool hasRun = false;
    const QFuture<void> next = model.refreshStatus(true).then(&model, [&hasRun] { hasRun = true; });
    fixture.engine->releaseAll();
    fixture.restartModel();
    EXPECT_FALSE(hasRun);
    EXPECT_TRUE(next.isCanceled());
}

TEST(ModelStartup, CapacitiesFollowTheVolumeAndSurviveAFailedQuery)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    QSignalSpy freeSpace(&model, &AppModel::freeSpaceBytesChanged);

    fixture.volumes->setAnswer(VolumeCapacities { 1000, 9000 });
    model.refreshCapacities();
    fixture.volumes->setAnswer(VolumeCapacities { 4000, 9000 });
    model.refreshCapacities();
    EXPECT_EQ(model.freeSpaceBytes(), 4000);
    EXPECT_EQ(freeSpace.count(), 2);

    // Unreadable: the last values stay.
    fixture.volumes->setAnswer(std::nullopt);
    model.refreshCapacities();
    EXPECT_EQ(model.freeSpaceBytes(), 4000);
    EXPECT_EQ(model.capacityBytes(), 9000);

    // A volume that answers without a value: that value becomes absent.
    fixture.volumes->setAnswer(VolumeCapacities { std::nullopt, 9000 });
    model.refreshCapacities();
    EXPECT_EQ(model.freeSpaceBytes(), std::nullopt);
    EXPECT_EQ(model.capacityBytes(), 9000);
}

TEST(ModelStartup, PublishedMembersStartEmpty)
{
    ModelFixture fixture;
    const AppModel& model = fixture.model();
    EXPECT_FALSE(model.isRunning());
    EXPECT_FALSE(model.isConsoleVisible());
    EXPECT_FALSE(model.isShowingDetails());
    EXPECT_TRUE(model.log().empty());
    EXPECT_EQ(model.lastRun(), std::nullopt);
    EXPECT_EQ(model.lastSessionLogURL(), std::nullopt);
    EXPECT_EQ(model.status(), std::nullopt);
    EXPECT_EQ(model.trashBytes(), std::nullopt);
    EXPECT_EQ(model.currentFlag(), nullptr);
    EXPECT_EQ(model.engineVersion(), model.property("engineVersion").toString());
}

} // namespace
} // namespace vexo
