#include "core/history/ActivityStore.h"
#include "core/platform/AppPaths.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "qtsupport/PoolBlocker.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>

namespace vexo {
namespace {

using test::ModelFixture;
using test::PoolBlocker;
using Kind = LogLine::Kind;

ActivityStore::Entry entryAt(int hour)
{
    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = "Cleanup " + std::to_string(hour);
    entry.arguments = { "clean" };
    entry.startedAt = std::chrono::system_clock::time_point(std::chrono::hours(480'000 + hour));
    entry.endedAt = entry.startedAt + std::chrono::seconds(5);
    return entry;
}

// Stores runs at hours 1 to 3 in the fixture home's history; the folder it
// holds.
std::string storeThreeRuns(const ModelFixture& fixture)
{
    const std::string folder = AppPaths::supportDirectory(fixture.home().toStdString());
    for (int hour = 1; hour <= 3; ++hour)
        EXPECT_TRUE(ActivityStore::append(entryAt(hour), folder));
    return folder;
}

TEST(ModelHistory, LoadsTheNewestRunsUpToTheLimitTakenAtTheStart)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    storeThreeRuns(fixture);

    model.setHistoryLimit(2);
    QFuture<void> load;
    {
        // The read waits behind the pool's busy threads, so the load is surely going.
        const PoolBlocker blocker(model.utilityPool());
        load = model.loadHistory();
        EXPECT_TRUE(model.isLoadingHistory());
        // A new limit waits for the next load.
        model.setHistoryLimit(1);
    }
    ASSERT_TRUE(test::finishes(load));

    EXPECT_FALSE(model.isLoadingHistory());
    EXPECT_EQ(model.historyError(), std::nullopt);
    ASSERT_TRUE(model.history() && model.history()->sessions);
    ASSERT_EQ(model.history()->sessions->size(), 2U);
    EXPECT_EQ(model.history()->sessions->front().command, "Cleanup 3");
    EXPECT_EQ(model.history()->limit, 2);

    ASSERT_TRUE(test::finishes(model.loadHistory()));
    EXPECT_EQ(model.history()->sessions->size(), 1U);
}

TEST(ModelHistory, ALoadAskedForDuringAnotherReadsAgainAndTheOlderAnswerIsDropped)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const std::string folder = storeThreeRuns(fixture);

    model.setHistoryLimit(2);
    QSignalSpy published(&model, &AppModel::historyChanged);
    QFuture<void> older;
    QFuture<void> newer;
    {
        const PoolBlocker blocker(model.utilityPool());
        older = model.loadHistory();
        // A run added meanwhile, and a new limit: the second load sees both.
        ASSERT_TRUE(ActivityStore::append(entryAt(4), folder));
        model.setHistoryLimit(50);
        newer = model.loadHistory();
        EXPECT_FALSE(newer.isFinished()) << "the second load is a read of its own";
        EXPECT_TRUE(model.isLoadingHistory());
    }
    ASSERT_TRUE(test::finishes(older));
    ASSERT_TRUE(test::finishes(newer));

    // Whichever read ended last, only the newest request's answer is shown.
    EXPECT_FALSE(model.isLoadingHistory());
    ASSERT_TRUE(model.history() && model.history()->sessions);
    EXPECT_EQ(model.history()->sessions->size(), 4U);
    EXPECT_EQ(model.history()->limit, 50);
    EXPECT_EQ(published.count(), 1);
}

TEST(ModelHistory, NoFileGivesAnEmptyHistory)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.loadHistory()));
    ASSERT_TRUE(model.history());
    EXPECT_TRUE(model.history()->sessions->empty());
}

TEST(ModelStatus, ARefreshPublishesTheSnapshotAndRereadsTheVolume)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    fixture.volumes->setAnswer(VolumeCapacities { 123, 456 });
    QSignalSpy loading(&model, &AppModel::isLoadingStatusChanged);

    fixture.engine->hold(EngineCall::status);
    const QFuture<void> refresh = model.refreshStatus(false);
    EXPECT_TRUE(model.isLoadingStatus());
    fixture.engine->releaseAll();
    ASSERT_TRUE(test::finishes(refresh));
    EXPECT_FALSE(model.isLoadingStatus());
    EXPECT_EQ(loading.count(), 2);
    ASSERT_TRUE(model.status());
    EXPECT_EQ(model.status()->host, "fixture");
    EXPECT_EQ(model.statusError(), std::nullopt);
    EXPECT_EQ(model.freeSpaceBytes(), 123);
    EXPECT_EQ(fixture.engine->started(EngineCall::status), 1);

    // Quiet: no loading state at all.
    ASSERT_TRUE(test::finishes(model.refreshStatus(true)));
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(fixture.engine->started(EngineCall::status), 2);
}

TEST(ModelStatus, DuringARunARefreshIsSkippedWithOneWarningUnlessQuiet)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    const auto lines = model.log().size();

    EXPECT_TRUE(model.refreshStatus(false).isFinished());
    ASSERT_EQ(model.log().size(), lines + 1);
    EXPECT_EQ(model.log().back().kind, Kind::warning);
    EXPECT_EQ(model.log().back().text, QStringLiteral("Status refresh skipped: an operation is running."));
    EXPECT_FALSE(model.isLoadingStatus());

    EXPECT_TRUE(model.refreshStatus(true).isFinished());
    EXPECT_EQ(model.log().size(), lines + 1);
    EXPECT_EQ(model.status(), std::nullopt);
    EXPECT_EQ(fixture.engine->started(EngineCall::status), 0);
}

TEST(ModelStatus, AQuietRefreshEndsTheLoadingStateAndAnOlderSnapshotNeverReplacesANewerOne)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    auto& engine = *fixture.engine;
    engine.hold(EngineCall::status);

    // One after the other, so the engine numbers them in request order.
    const QFuture<void> loud = model.refreshStatus(false);
    EXPECT_TRUE(model.isLoadingStatus());
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::status).size() == 1; }));
    const QFuture<void> quiet = model.refreshStatus(true);
    EXPECT_FALSE(model.isLoadingStatus());
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::status).size() == 2; }));

    SystemStatus newer;
    newer.host = "newer";
    engine.setStatus(newer);
    engine.release(EngineCall::status, "status 2");
    ASSERT_TRUE(test::finishes(quiet));
    EXPECT_EQ(model.status(), newer);

    SystemStatus older;
    older.host = "older";
    engine.setStatus(older);
    engine.release(EngineCall::status, "status 1");
    ASSERT_TRUE(test::finishes(loud));
    EXPECT_EQ(model.status(), newer);
    EXPECT_FALSE(model.isLoadingStatus());
}

TEST(WorkPools, UserInitiatedThreadsHaveAnEightMegabyteStack)
{
    WorkPools pools(4, 2);
    EXPECT_EQ(pools.userInitiated().stackSize(), 8U * 1024U * 1024U);
}

} // namespace
} // namespace vexo
