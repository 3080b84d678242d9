/*
 * Checks the rules that turn the outcome of a run into the phase the home face shows next, along
 * with the hold after a scan and the conditions for emptying the Trash and for refreshing. The
 * three result tests share one shape: a table of cases pairs an outcome with the expected phase,
 * and a loop passes each outcome to the rule with the phase the face was in before. The rules are
 * called as plain functions on values, so no widget, model or event loop is needed and the order
 * of the tests does not matter.
 */
#include "app/ui/home/PhaseRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vexo::ui {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below; moved there, a failed comparison would no longer print the phase in
// this form.
void PrintTo(const HomePhase& phase, std::ostream* out)
{
    *out << "phase " << static_cast<int>(phase.kind) << " bytes " << phase.bytes << (phase.wasStopped ? " stopped" : "")
         << " \"" << phase.message.toStdString() << '"';
}

namespace {

using Start = RunOutcome::Start;

// Goes in as the error text of an outcome, but the expected phase is built without it: the start
// value alone selects that phase.
const QString nothingSelected = QStringLiteral("Nothing is selected. Choose at least one kind of file under “What to clean”.");
// The rule supplies this text itself. The busy rows pass an old error or none at all and still
// expect exactly this wording, so both must change together.
const QString busy = QStringLiteral("An operation is already running; wait for it to finish.");
const QString unreadable = QStringLiteral("The list of protected folders could not be read.");

// The outcome's values stand in this order: how the start went, whether it was stopped, the error
// text, the bytes found or freed, and what is left in the Trash, where nullopt means unknown.
struct Case {
    const char* name;
    RunOutcome outcome;
    HomePhase expected;
};

TEST(PhaseRulesTest, AScanHoldsForTwoAndAHalfSecondsUnlessStopped)
{
    // The hold is what remains of 2.5 seconds: after 0.4 seconds 2.1 are left. At 2.5 it reaches
    // zero, and after 7 it stays at zero instead of going to -4.5. A stop drops the hold whatever
    // time has passed.
    EXPECT_DOUBLE_EQ(remainingScanHold(0.4, false), 2.1);
    EXPECT_DOUBLE_EQ(remainingScanHold(0, false), 2.5);
    EXPECT_DOUBLE_EQ(remainingScanHold(2.5, false), 0);
    EXPECT_DOUBLE_EQ(remainingScanHold(7, false), 0);
    EXPECT_DOUBLE_EQ(remainingScanHold(0.4, true), 0);
}

TEST(PhaseRulesTest, TheScanResultFollowsTheRunThisFaceStarted)
{
    // A stop outranks both the figure and the error: 9'000 bytes found, or a disk error, still
    // lead to idle. For a scan that was not stopped, one byte is enough for found, and zero bytes
    // without an error mean nothing found.
    const Case cases[] = {
        { "nothing found", { Start::ran, false, std::nullopt, 0, std::nullopt }, HomePhase::nothingFound() },
        { "one byte", { Start::ran, false, std::nullopt, 1, std::nullopt }, HomePhase::found(1) },
        { "found", { Start::ran, false, std::nullopt, 52'000'000, std::nullopt }, HomePhase::found(52'000'000) },
        { "stopped", { Start::ran, true, std::nullopt, 9'000, std::nullopt }, HomePhase::idle() },
        { "stopped with an error", { Start::ran, true, QStringLiteral("Disk gone"), 0, std::nullopt }, HomePhase::idle() },
        { "failed", { Start::ran, false, QStringLiteral("Disk gone"), 0, std::nullopt }, HomePhase::failed(QStringLiteral("Disk gone")) },
        { "nothing selected", { Start::nothingSelected, false, nothingSelected, 0, std::nullopt }, HomePhase::nothingSelected() },
        { "refused with a reason", { Start::notStarted, false, unreadable, 0, std::nullopt }, HomePhase::failed(unreadable) },
        // A stale error of an earlier run is not this refusal's reason.
        { "refused while busy", { Start::refusedBusy, false, QStringLiteral("old error"), 0, std::nullopt }, HomePhase::failed(busy) },
    };
    for (const Case& c : cases) {
        // All rows fail at the same line, so the trace is what tells which case it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanResult(c.outcome, HomePhase::idle()), c.expected);
    }
}

TEST(PhaseRulesTest, TheCleanResultShowsWhatThisRunFreed)
{
    // Unlike a scan, a stopped cleanup keeps its figure: 3'000'000 bytes give done with the second
    // argument true, and only zero bytes lead to idle. A run that was not started counts as failed
    // if it carries a text and as called off if it does not.
    const Case cases[] = {
        { "finished", { Start::ran, false, std::nullopt, 3'000'000, std::nullopt }, HomePhase::done(3'000'000) },
        { "freed nothing", { Start::ran, false, std::nullopt, 0, std::nullopt }, HomePhase::done(0) },
        { "stopped after freeing", { Start::ran, true, std::nullopt, 3'000'000, std::nullopt }, HomePhase::done(3'000'000, true) },
        { "stopped before freeing", { Start::ran, true, std::nullopt, 0, std::nullopt }, HomePhase::idle() },
        { "failed", { Start::ran, false, QStringLiteral("Not permitted"), 0, std::nullopt },
            HomePhase::failed(QStringLiteral("Not permitted")) },
        // Something was freed: the amount counts more than a late error.
        { "freed with an error", { Start::ran, false, QStringLiteral("Not permitted"), 10, std::nullopt }, HomePhase::done(10) },
        { "refused while busy", { Start::refusedBusy, false, std::nullopt, 0, std::nullopt }, HomePhase::failed(busy) },
        { "nothing selected", { Start::nothingSelected, false, nothingSelected, 0, std::nullopt }, HomePhase::nothingSelected() },
        { "refused with a reason", { Start::notStarted, false, unreadable, 0, std::nullopt }, HomePhase::failed(unreadable) },
        // A confirmation called off goes back to where the face was.
        { "confirmation cancelled", { Start::notStarted, false, std::nullopt, 0, std::nullopt }, HomePhase::found(7'000) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No other row expects found(7'000), so the cancelled row can pass only if the rule hands
        // back the phase it was given.
        EXPECT_EQ(cleanResult(c.outcome, HomePhase::found(7'000)), c.expected);
    }
}

TEST(PhaseRulesTest, TheTrashResultLooksAtWhatIsLeftInTheTrash)
{
    // The last value matters when nothing was freed and no error came: 5'000'000 bytes left give
    // idle, while 0 or an unknown size count as emptied. An error after 4'000 freed bytes marks
    // the result like a stop does, where a cleanup would show plain done.
    const Case cases[] = {
        { "emptied", { Start::ran, false, std::nullopt, 4'000, std::nullopt }, HomePhase::trashEmptied(4'000) },
        { "size unknown, nothing freed", { Start::ran, false, std::nullopt, 0, std::nullopt },
            HomePhase::trashEmptied(0) },
        { "Trash left behind", { Start::ran, false, std::nullopt, 0, 5'000'000 }, HomePhase::idle() },
        { "Trash empty afterwards", { Start::ran, false, std::nullopt, 0, 0 }, HomePhase::trashEmptied(0) },
        { "stopped after freeing", { Start::ran, true, std::nullopt, 4'000, 5'000'000 },
            HomePhase::trashEmptied(4'000, true) },
        { "stopped before freeing", { Start::ran, true, std::nullopt, 0, std::nullopt }, HomePhase::idle() },
        { "freed, then an error", { Start::ran, false, QStringLiteral("In use"), 4'000, std::nullopt },
            HomePhase::trashEmptied(4'000, true) },
        { "failed", { Start::ran, false, QStringLiteral("In use"), 0, 5'000 }, HomePhase::failed(QStringLiteral("In use")) },
        { "refused while busy", { Start::refusedBusy, false, std::nullopt, 0, std::nullopt }, HomePhase::failed(busy) },
        { "no Trash", { Start::notStarted, false, QStringLiteral("The Trash could not be found, so there was nothing to empty."), 0, std::nullopt },
            HomePhase::failed(QStringLiteral("The Trash could not be found, so there was nothing to empty.")) },
        { "confirmation cancelled", { Start::notStarted, false, std::nullopt, 0, 5'000 }, HomePhase::nothingFound() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trashResult(c.outcome, HomePhase::nothingFound()), c.expected);
    }
}

TEST(PhaseRulesTest, TheTrashAndTheActivationRefreshWaitForRuns)
{
    // Both conditions must hold: a phase without a run in progress, and the flag. Idle fails
    // without the flag, and scanning or cleaning fails with it.
    EXPECT_TRUE(canStartEmptyingTrash(HomePhase::idle(), true));
    EXPECT_TRUE(canStartEmptyingTrash(HomePhase::done(5), true));
    EXPECT_FALSE(canStartEmptyingTrash(HomePhase::idle(), false));
    EXPECT_FALSE(canStartEmptyingTrash(HomePhase::scanning(), true));
    EXPECT_FALSE(canStartEmptyingTrash(HomePhase::cleaning(), true));

    // Here each flag blocks on its own, so both must be false, and the phase must be neither
    // scanning nor cleaning. A found result does not stand in the way.
    EXPECT_TRUE(refreshesOnActivation(false, HomePhase::idle(), false));
    EXPECT_TRUE(refreshesOnActivation(false, HomePhase::found(3), false));
    EXPECT_FALSE(refreshesOnActivation(true, HomePhase::idle(), false));
    EXPECT_FALSE(refreshesOnActivation(false, HomePhase::scanning(), false));
    EXPECT_FALSE(refreshesOnActivation(false, HomePhase::cleaning(), false));
    EXPECT_FALSE(refreshesOnActivation(false, HomePhase::idle(), true));
}

} // namespace
} // namespace vexo::ui
