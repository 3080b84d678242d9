/*
 * Drives the home screen's phase machine through scans, cleanups and emptying the trash, with both
 * the runs and the time under the test's control. An action on the machine starts a fake run; the
 * test then ends that run with a chosen outcome and advances a manual clock to let holds expire.
 * The order of those two steps matters, since a preview's result may arrive before or after the
 * minimum scanning time. Several tests end in a late result or timer that must no longer change
 * the phase.
 */
#include "app/ui/home/HomePhaseMachine.h"
#include "app/ui/home/HomeRuns.h"
#include "app/ui/home/PhaseClock.h"
#include "qtsupport/EventLoop.h"
#include "doubles/ManualPhaseClock.h"

#include <QPromise>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vexo::ui {

// Lets GoogleTest print a phase readably when a comparison fails. It is found through the
// namespace of HomePhase, so it has to stay in vexo::ui and outside the unnamed namespace.
void PrintTo(const HomePhase& phase, std::ostream* out);

namespace {

using Start = RunOutcome::Start;

// Runs that end when the test says so.
class FakeRuns final : public HomeRuns {
public:
    QFuture<RunOutcome> preview() override { return begin("preview"); }
    QFuture<RunOutcome> clean() override { return begin("clean"); }
    QFuture<RunOutcome> emptyTrash() override { return begin("emptyTrash"); }
    bool canEmptyTrash() const override { return canEmpty; }
    bool hasSelection() const override { return isSelected; }

    // Ends the oldest run still going.
    void finish(const RunOutcome& outcome)
    {
        // On failure this leaves finish() only, before front() is called on an empty list; the
        // test itself goes on.
        ASSERT_FALSE(promises.empty());
        // Taken off the list before it finishes, so a run begun in answer to the result joins a
        // list that is already in order.
        auto promise = std::move(promises.front());
        promises.erase(promises.begin());
        promise->addResult(outcome);
        promise->finish();
        // The machine hears of the result through posted events. Delivering them here lets a test
        // check the phase right after finish().
        test::processPostedEvents();
    }

    bool canEmpty = true;
    bool isSelected = true;
    // The kinds of run in the order they were asked for, so a test can also prove that a refused
    // action started nothing.
    QStringList started;
    // Oldest first. A QPromise destroyed before it finishes cancels its future, so runs left open
    // at the end of a test do not linger.
    std::vector<std::unique_ptr<QPromise<RunOutcome>>> promises;

private:
    QFuture<RunOutcome> begin(const char* kind)
    {
        started.append(QLatin1String(kind));
        auto promise = std::make_unique<QPromise<RunOutcome>>();
        promise->start();
        QFuture<RunOutcome> future = promise->future();
        promises.push_back(std::move(promise));
        return future;
    }
};

// The outcome of a run that really started; the defaults describe one that ended normally, without
// an error.
RunOutcome ran(qint64 bytes, bool wasCancelled = false, std::optional<QString> error = std::nullopt,
    std::optional<qint64> trashBytes = std::nullopt)
{
    return { Start::ran, wasCancelled, std::move(error), bytes, trashBytes };
}

class PhaseMachineTest : public ::testing::Test {
protected:
    FakeRuns runs;
    ManualPhaseClock clock;
    // Declared last because it uses the other two: it is built after them and destroyed before
    // them.
    HomePhaseMachine machine { runs, clock };
};

TEST_F(PhaseMachineTest, AQuickPreviewHoldsTheScanForTwoAndAHalfSeconds)
{
    machine.scan();
    EXPECT_EQ(machine.phase(), HomePhase::scanning());
    clock.advance(0.4);
    runs.finish(ran(0));
    EXPECT_EQ(machine.phase(), HomePhase::scanning());
    // 0.4 + 2.0 = 2.4 seconds since the scan began, still short of the hold. The next 0.1 reaches
    // 2.5 and releases the result.
    clock.advance(2.0);
    EXPECT_EQ(machine.phase(), HomePhase::scanning());
    clock.advance(0.1);
    EXPECT_EQ(machine.phase(), HomePhase::nothingFound());

    machine.returnToIdle();
    machine.scan();
    // The hold is a minimum, not an added delay: after 3 seconds it has passed, so the result
    // shows as soon as the run ends. A single byte is enough for found.
    clock.advance(3);
    runs.finish(ran(1));
    EXPECT_EQ(machine.phase(), HomePhase::found(1));
    EXPECT_EQ(runs.started, QStringList({ QStringLiteral("preview"), QStringLiteral("preview") }));
}

TEST_F(PhaseMachineTest, AStoppedPreviewReturnsAtOnce)
{
    machine.scan();
    clock.advance(0.4);
    // Cancelling skips the hold and drops the 9'000 bytes already counted; no timer may stay
    // behind to change the phase later.
    runs.finish(ran(9'000, true));
    EXPECT_EQ(machine.phase(), HomePhase::idle());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(PhaseMachineTest, ARefusedPreviewShowsTheRefusalAfterTheHold)
{
    machine.scan();
    runs.finish({ Start::refusedBusy, false, std::nullopt, 0, std::nullopt });
    EXPECT_EQ(machine.phase(), HomePhase::scanning());
    clock.advance(2.5);
    EXPECT_EQ(machine.phase(), HomePhase::failed(busyRefusalText()));
}

// No scan to hold: the notice shows at once, and the model still hears of it.
TEST_F(PhaseMachineTest, AScanWithNothingSelectedShowsTheNoticeAtOnce)
{
    runs.isSelected = false;
    int changes = 0;
    // The check sits inside the handler to catch a scanning phase that appears just briefly, which
    // a look after scan() would miss.
    QObject::connect(&machine, &HomePhaseMachine::phaseChanged, [&] {
        ++changes;
        EXPECT_NE(machine.phase(), HomePhase::scanning());
    });
    machine.scan();
    EXPECT_EQ(machine.phase(), HomePhase::nothingSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clock.pendingCount(), 0u);
    EXPECT_EQ(runs.started, QStringList { QStringLiteral("preview") });
    // Its answer, when it comes, changes nothing.
    runs.finish({ Start::nothingSelected, false, std::nullopt, 0, std::nullopt });
    clock.advance(3);
    EXPECT_EQ(machine.phase(), HomePhase::nothingSelected());
}

TEST_F(PhaseMachineTest, ACleanupEndsInWhatItFreed)
{
    machine.scan();
    clock.advance(3);
    runs.finish(ran(5'000'000));
    ASSERT_EQ(machine.phase(), HomePhase::found(5'000'000));

    machine.startClean();
    EXPECT_EQ(machine.phase(), HomePhase::cleaning());
    // A cancelled cleanup that freed something still reports it, marked as cancelled. One that
    // freed nothing, as further down, returns to idle.
    runs.finish(ran(3'000'000, true));
    EXPECT_EQ(machine.phase(), HomePhase::done(3'000'000, true));

    machine.returnToIdle();
    machine.startClean();
    runs.finish(ran(0, true));
    EXPECT_EQ(machine.phase(), HomePhase::idle());
}

TEST_F(PhaseMachineTest, ACleanupConfirmedWhileAScanIsHeldStartsAndTheScanResultIsDropped)
{
    machine.scan();
    clock.advance(0.4);
    runs.finish(ran(7'000));
    ASSERT_EQ(machine.phase(), HomePhase::scanning());
    // Confirmed from the workspace while the ended scan is still on screen.
    machine.startClean();
    EXPECT_EQ(machine.phase(), HomePhase::cleaning());
    // Moves past the end of the scan's hold, 2.5 seconds after it began. The held result must not
    // replace the cleaning phase.
    clock.advance(5);
    EXPECT_EQ(machine.phase(), HomePhase::cleaning());
    runs.finish(ran(6'000));
    EXPECT_EQ(machine.phase(), HomePhase::done(6'000));
    EXPECT_EQ(runs.started, QStringList({ QStringLiteral("preview"), QStringLiteral("clean") }));

    // Called off at the identity confirmation: back to idle, not to a scan
    // that nothing would end.
    machine.scan();
    clock.advance(0.4);
    runs.finish(ran(7'000));
    machine.startClean();
    runs.finish({ Start::notStarted, false, std::nullopt, 0, std::nullopt });
    EXPECT_EQ(machine.phase(), HomePhase::idle());
}

TEST_F(PhaseMachineTest, AConfirmationCalledOffGoesBackToWhereTheFaceWas)
{
    machine.scan();
    clock.advance(3);
    runs.finish(ran(5'000'000));
    machine.startClean();
    runs.finish({ Start::notStarted, false, std::nullopt, 0, std::nullopt });
    // The phase before the cleanup comes back with its amount, so the user need not scan again.
    EXPECT_EQ(machine.phase(), HomePhase::found(5'000'000));
}

TEST_F(PhaseMachineTest, TheTrashWaitsForRunsAndForSomethingToEmpty)
{
    // With nothing to empty, the request ends before a run is started and the phase stays as it
    // was.
    runs.canEmpty = false;
    machine.emptyTrash();
    EXPECT_EQ(machine.phase(), HomePhase::idle());
    EXPECT_TRUE(runs.started.isEmpty());

    runs.canEmpty = true;
    machine.emptyTrash();
    EXPECT_EQ(machine.phase(), HomePhase::cleaning());
    // A second request while the first runs changes nothing.
    machine.emptyTrash();
    machine.scan();
    EXPECT_EQ(runs.started, QStringList({ QStringLiteral("emptyTrash") }));
    // Nothing freed, yet 5'000'000 bytes are reported for the trash: this ends in idle. The run
    // below gives no trash size, and zero bytes then count as an emptied trash.
    runs.finish(ran(0, false, std::nullopt, 5'000'000));
    EXPECT_EQ(machine.phase(), HomePhase::idle());

    machine.emptyTrash();
    runs.finish(ran(0));
    EXPECT_EQ(machine.phase(), HomePhase::trashEmptied(0));
}

TEST_F(PhaseMachineTest, OnlyTheLatestActionSetsThePhase)
{
    machine.scan();
    clock.advance(0.4);
    runs.finish(ran(7'000));
    // Gone back before the hold ended (as a new window state would): the
    // scan's result no longer applies.
    machine.returnToIdle();
    // Goes well beyond the hold, so a result still waiting for it would show up here.
    clock.advance(5);
    EXPECT_EQ(machine.phase(), HomePhase::idle());
}

} // namespace
} // namespace vexo::ui
