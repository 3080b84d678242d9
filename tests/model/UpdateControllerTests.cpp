/*
 * Exercises the bridge between an AppModel's runs and a software updater, with a fake updater that
 * records in its events list what it is made to do. While a run is going, the bridge answers the
 * updater's delegate calls by refusing checks and postponing relaunches. The end of a run queues a
 * reaction, and processing posted events lets it release what was held. So the tests call the
 * delegate as an updater would, end the run, pump the events and compare the recorded list, where
 * order counts.
 */
#include "app/model/UpdateController.h"

#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vexo {
namespace {

using test::ModelFixture;

const QString background = QStringLiteral("background check");

// A model over a fixture with the fake updater, and the bridge over it.
struct BridgeFixture {
    // The order of the members matters: model and updater refer into fixture, and bridge is built
    // over model, so fixture has to be made first and destroyed last.
    ModelFixture fixture;
    AppModel& model = fixture.model();
    FakeSoftwareUpdater& updater = *fixture.updater;
    UpdateController bridge { model };
    std::optional<RunContext> run;

    SoftwareUpdaterDelegate& delegate() { return *updater.delegate; }

    void beginRun()
    {
        // The context is kept because completeRun needs it to end this same run.
        run = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
        ASSERT_TRUE(run);
        test::processPostedEvents();
    }
    void endRun()
    {
        // Completing the run only queues the bridge's reaction. The pumping below runs it, so a
        // test can look at the events as soon as this returns.
        model.completeRun(*run, 0);
        run.reset();
        test::processPostedEvents();
    }
};

TEST(UpdateBridge, StartsTheUpdaterAndMirrorsWhetherItCanCheck)
{
    ModelFixture fixture;
    // Set before the bridge exists, so no change signal can tell it the value; it has to read it
    // when built.
    fixture.updater->setCanCheckForUpdates(true);
    UpdateController bridge(fixture.model());
    EXPECT_TRUE(fixture.updater->isStarted);
    EXPECT_NE(fixture.updater->delegate, nullptr);
    EXPECT_EQ(fixture.updater->automaticallyDownloads, false);
    EXPECT_TRUE(bridge.canCheckForUpdates()) << "the value at start counts";

    QSignalSpy changed(&bridge, &UpdateController::canCheckForUpdatesChanged);
    fixture.updater->setCanCheckForUpdates(false);
    EXPECT_FALSE(bridge.canCheckForUpdates());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(fixture.updater->delegate->supportsGentleScheduledUpdateReminders());

    // At start-up no run is going: the first reaction does nothing.
    test::processPostedEvents();
    EXPECT_TRUE(fixture.updater->events.isEmpty());
}

TEST(UpdateBridge, ChecksAreRefusedDuringARunAndOneBackgroundCheckIsMadeAfterIt)
{
    BridgeFixture f;
    // No value means the check may go ahead; a value is the error that explains the refusal.
    EXPECT_EQ(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background), std::nullopt);

    f.beginRun();
    const auto refusal = f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, 1);
    EXPECT_EQ(refusal->domain, UpdateController::errorDomain());
    EXPECT_EQ(refusal->description, QStringLiteral("Updates will be checked after the current operation finishes."));
    // A second refusal adds nothing to the debt, which is a yes or no and not a count.
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background));
    EXPECT_TRUE(f.bridge.isCheckOwed());
    EXPECT_TRUE(f.updater.events.isEmpty());

    f.endRun();
    EXPECT_EQ(f.updater.events, QStringList { background }) << "two refusals, one check";
    EXPECT_FALSE(f.bridge.isCheckOwed());

    // A later run with nothing owed makes no check.
    f.beginRun();
    f.endRun();
    EXPECT_EQ(f.updater.count(background), 1);
}

TEST(UpdateBridge, ARefusedCheckOfAnotherKindIsNotOwed)
{
    BridgeFixture f;
    f.beginRun();
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::userInitiated));
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::informationOnly));
    f.endRun();
    EXPECT_TRUE(f.updater.events.isEmpty());
}

TEST(UpdateBridge, TheLastPostponedRelaunchHappensAfterTheRunBeforeTheOwedCheck)
{
    BridgeFixture f;
    // With no run going the relaunch is not held, so "idle" must not turn up in the events later.
    EXPECT_FALSE(f.delegate().shouldPostponeRelaunch(f.updater.relaunchAction(QStringLiteral("idle"))));

    f.beginRun();
    EXPECT_TRUE(f.delegate().shouldPostponeRelaunch(f.updater.relaunchAction(QStringLiteral("first"))));
    // Only one relaunch is held: the second replaces the first, which is never recorded.
    EXPECT_TRUE(f.delegate().shouldPostponeRelaunch(f.updater.relaunchAction(QStringLiteral("second"))));
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background));
    f.endRun();
    EXPECT_EQ(f.updater.events, (QStringList { QStringLiteral("relaunch second"), background }));

    f.beginRun();
    f.endRun();
    EXPECT_EQ(f.updater.events.size(), 2) << "a relaunch is released once";
}

TEST(UpdateBridge, AnOwedCheckWaitsWhileAnUpdateIsInProgress)
{
    BridgeFixture f;
    f.beginRun();
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background));
    // Has to be set before the run ends, since the reaction inside endRun looks at it.
    f.updater.isSessionInProgress = true;
    f.endRun();
    EXPECT_TRUE(f.updater.events.isEmpty());
    EXPECT_TRUE(f.bridge.isCheckOwed());

    f.updater.isSessionInProgress = false;
    // The end of another run gives the bridge its next chance to make the check it still owes.
    f.beginRun();
    f.endRun();
    EXPECT_EQ(f.updater.events, QStringList { background });
}

TEST(UpdateBridge, ARunThatStartsAgainBeforeTheReactionKeepsEverythingHeld)
{
    BridgeFixture f;
    f.beginRun();
    EXPECT_TRUE(f.delegate().mayPerformUpdateCheck(UpdateCheckKind::background));
    EXPECT_TRUE(f.delegate().shouldPostponeRelaunch(f.updater.relaunchAction(QStringLiteral("held"))));
    // The run ends and the next begins before the queued reaction runs.
    f.model.completeRun(*f.run, 0);
    // The new context replaces the finished one, so that endRun below completes the second run.
    f.run = f.model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    test::processPostedEvents();
    EXPECT_TRUE(f.updater.events.isEmpty());

    f.endRun();
    // The check was refused before the relaunch was postponed, yet the relaunch comes first: the
    // bridge sets the order, not the requests.
    EXPECT_EQ(f.updater.events, (QStringList { QStringLiteral("relaunch held"), background }));
}

TEST(UpdateBridge, TheUserCheckIsMadeOnlyWhileNoRunIsGoing)
{
    BridgeFixture f;
    f.beginRun();
    f.bridge.checkForUpdates();
    EXPECT_TRUE(f.updater.events.isEmpty());
    f.endRun();
    f.bridge.checkForUpdates();
    // One entry, not two: the request made during the run was dropped and not owed, unlike a
    // refused background check.
    EXPECT_EQ(f.updater.events, QStringList { QStringLiteral("user check") });
}

} // namespace
} // namespace vexo
