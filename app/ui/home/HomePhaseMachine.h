#pragma once

#include "app/ui/home/HomePhase.h"
#include "app/ui/home/PhaseRules.h"

#include <QFuture>

#include <QObject>

namespace vexo::ui {

class HomeRuns;
class PhaseClock;

// The home face's phases: which run an action starts, and which phase its
// outcome leads to (PhaseRules). Only the result of the latest action is
// applied; one that arrives after another action began is dropped. The
// machine lives as long as the window's content, so a phase reached before
// switching to the workspace is still there on return, and a run started
// here goes on (and sets its phase) while the workspace shows.
class HomePhaseMachine : public QObject {
    Q_OBJECT

public:
    HomePhaseMachine(HomeRuns& runs, PhaseClock& clock, QObject* parent = nullptr);

    const HomePhase& phase() const { return phase_; }
    // The curve the latest phase change moves along.
    const MotionCurve& phaseCurve() const { return curve_; }

    // "Scan": a preview, shown for at least minimumScanSeconds; with nothing
    // selected, the notice of refuseNothingSelected() at once.
    void scan();
    // "Clean Up" in the "Clean up now?" confirmation, raised by the home
    // face's "Clean Now" or from the workspace: the live cleanup of the
    // selection, whatever phase the face is in.
    void startClean();
    // "Empty Trash" in its confirmation; nothing during a run of this face or
    // while the Trash cannot be emptied.
    void emptyTrash();
    // "Clean Now" or "Scan" the model refused before asking anything because
    // nothing is selected: the face says where to choose, as a refused
    // cleanup ends; nothing during a run of this face.
    void refuseNothingSelected();
    // "Done" and "Try Again"; "Not now" passes the default ease.
    void returnToIdle(const MotionCurve& curve = phaseMotion::backToIdle);

signals:
    void phaseChanged();

private:
    using ResultRule = HomePhase (*)(const RunOutcome&, const HomePhase&);
    // A cleanup or Trash run: cleaning until its outcome, then the rule's phase.
    void runLive(QFuture<RunOutcome> run, ResultRule rule);
    void setPhase(HomePhase phase, const MotionCurve& curve);

    HomeRuns& runs_;
    PhaseClock& clock_;
    HomePhase phase_;
    MotionCurve curve_ = defaultEase;
    quint64 generation_ = 0;
};

} // namespace vexo::ui
