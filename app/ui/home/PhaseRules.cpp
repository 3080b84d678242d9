#include "app/ui/home/PhaseRules.h"

#include "app/model/Texts.h"

#include <algorithm>

namespace vexo::ui {
namespace {

// The answer for a run that never began, shared by the three kinds.
std::optional<HomePhase> resultWithoutRun(const RunOutcome& outcome, const HomePhase& previous)
{
    switch (outcome.start) {
    case RunOutcome::Start::ran:
        return std::nullopt;
    case RunOutcome::Start::refusedBusy:
        return HomePhase::failed(busyRefusalText());
    case RunOutcome::Start::nothingSelected:
        return HomePhase::nothingSelected();
    case RunOutcome::Start::notStarted:
        if (outcome.error)
            return HomePhase::failed(*outcome.error);
        return previous;
    }
    return previous;
}

} // namespace

double remainingScanHold(double elapsedSeconds, bool wasCancelled)
{
    if (wasCancelled)
        return 0;
    return std::max(0.0, minimumScanSeconds - elapsedSeconds);
}

HomePhase scanResult(const RunOutcome& outcome, const HomePhase& previous)
{
    if (auto phase = resultWithoutRun(outcome, previous))
        return *phase;
    if (outcome.wasCancelled)
        return HomePhase::idle();
    if (outcome.error)
        return HomePhase::failed(*outcome.error);
    if (outcome.bytes < 1)
        return HomePhase::nothingFound();
    return HomePhase::found(outcome.bytes);
}

HomePhase cleanResult(const RunOutcome& outcome, const HomePhase& previous)
{
    if (auto phase = resultWithoutRun(outcome, previous))
        return *phase;
    const qint64 freed = outcome.bytes;
    if (outcome.wasCancelled)
        return freed != 0 ? HomePhase::done(freed, true) : HomePhase::idle();
    if (freed == 0 && outcome.error)
        return HomePhase::failed(*outcome.error);
    return HomePhase::done(freed);
}

HomePhase trashResult(const RunOutcome& outcome, const HomePhase& previous)
{
    if (auto phase = resultWithoutRun(outcome, previous))
        return *phase;
    const qint64 freed = outcome.bytes;
    if (outcome.wasCancelled)
        return freed != 0 ? HomePhase::trashEmptied(freed, true) : HomePhase::idle();
    if (freed != 0)
        return HomePhase::trashEmptied(freed, outcome.error.has_value());
    if (outcome.error)
        return HomePhase::failed(*outcome.error);
    if (outcome.trashBytes && *outcome.trashBytes >= 1)
        return HomePhase::idle();
    return HomePhase::trashEmptied(0);
}

QString busyRefusalText() { return translated("An operation is already running; wait for it to finish."); }

bool canStartEmptyingTrash(const HomePhase& phase, bool canEmptyTrash) { return !phase.isBusy() && canEmptyTrash; }

bool refreshesOnActivation(bool isShowingDetails, const HomePhase& phase, bool isRunning)
{
    return !isShowingDetails && !phase.isBusy() && !isRunning;
}

} // namespace vexo::ui
