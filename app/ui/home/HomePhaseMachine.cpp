#include "app/ui/home/HomePhaseMachine.h"

#include "app/ui/home/HomeRuns.h"
#include "app/ui/home/PhaseClock.h"
#include "app/ui/kit/services/WhenFinished.h"

namespace vexo::ui {

HomePhaseMachine::HomePhaseMachine(HomeRuns& runs, PhaseClock& clock, QObject* parent)
    : QObject(parent)
    , runs_(runs)
    , clock_(clock)
{
}

void HomePhaseMachine::scan()
{
    if (phase_.isBusy())
        return;
    // Nothing to scan: the model is asked all the same (it records why it
    // refuses), and the notice shows at once, never a scan with what an
    // earlier run left on the face.
    if (!runs_.hasSelection()) {
        static_cast<void>(runs_.preview());
        refuseNothingSelected();
        return;
    }
    const quint64 generation = ++generation_;
    const HomePhase previous = phase_;
    setPhase(HomePhase::scanning(), phaseMotion::scanStarts);
    const double start = clock_.seconds();
    whenFinished(runs_.preview(), this, [this, generation, previous, start](const RunOutcome& outcome) {
        if (generation != generation_)
            return;
        const auto apply = [this, generation, previous, outcome] {
            if (generation == generation_)
                setPhase(scanResult(outcome, previous), phaseMotion::scanEnds);
        };
        const bool wasStopped = outcome.start == RunOutcome::Start::ran && outcome.wasCancelled;
        const double hold = remainingScanHold(clock_.seconds() - start, wasStopped);
        if (hold > 0)
            clock_.after(hold, this, apply);
        else
            apply();
    });
}

void HomePhaseMachine::startClean()
{
    // The user confirmed, so the cleanup is asked for whatever the face
    // shows: the confirmation only opens while no run is going, and a scan
    // still held on screen has already ended (its result is dropped). The
    // model refuses a run while another goes, and the face says so.
    runLive(runs_.clean(), cleanResult);
}

void HomePhaseMachine::emptyTrash()
{
    if (canStartEmptyingTrash(phase_, runs_.canEmptyTrash()))
        runLive(runs_.emptyTrash(), trashResult);
}

void HomePhaseMachine::runLive(QFuture<RunOutcome> run, ResultRule rule)
{
    const quint64 generation = ++generation_;
    // A run called off goes back to this; never to a scan whose result was
    // just dropped.
    const HomePhase previous = phase_.isBusy() ? HomePhase::idle() : phase_;
    setPhase(HomePhase::cleaning(), phaseMotion::runStarts);
    whenFinished(run, this, [this, generation, previous, rule](const RunOutcome& outcome) {
        if (generation == generation_)
            setPhase(rule(outcome, previous), phaseMotion::runEnds);
    });
}

void HomePhaseMachine::refuseNothingSelected()
{
    if (phase_.isBusy())
        return;
    ++generation_;
    setPhase(HomePhase::nothingSelected(), phaseMotion::runEnds);
}

void HomePhaseMachine::returnToIdle(const MotionCurve& curve)
{
    ++generation_;
    setPhase(HomePhase::idle(), curve);
}

void HomePhaseMachine::setPhase(HomePhase phase, const MotionCurve& curve)
{
    if (phase == phase_)
        return;
    phase_ = std::move(phase);
    curve_ = curve;
    emit phaseChanged();
}

} // namespace vexo::ui
