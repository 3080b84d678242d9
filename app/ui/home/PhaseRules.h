#pragma once

#include "app/ui/home/HomePhase.h"
#include "app/ui/kit/motion/Motion.h"

#include <QString>

#include <optional>

namespace vexo::ui {

// What the home face learns about a run it asked the model for, read once the
// model's operation has returned. Only the run this face started counts: a
// result is never taken from whatever ran last.
struct RunOutcome {
    enum class Start {
        // A run began and ended: the model's last run is a new one.
        ran,
        // Another run was going, so the model refused at once.
        refusedBusy,
        // No run did any work: there was nothing to run or the protected
        // paths could not be read (the error says why), or the user called
        // off the identity confirmation (no error of this run).
        notStarted,
        // Refused at once: nothing is selected to clean.
        nothingSelected,
    };

    Start start = Start::ran;
    // The run was stopped.
    bool wasCancelled = false;
    // The model's clean error afterwards.
    std::optional<QString> error;
    // A preview: the bytes it found (0 when the model has none). A live run:
    // the growth of the lifetime total, so what this run freed.
    qint64 bytes = 0;
    // The Trash size after the Trash run (and the status refresh after it).
    std::optional<qint64> trashBytes;
};

// The springs the face's phase changes move along (response, damping).
namespace phaseMotion {
inline constexpr Spring scanStarts { 0.55, 0.62 };
inline constexpr Spring scanEnds { 0.5, 0.75 };
inline constexpr Spring runStarts { 0.5, 1.0 };
inline constexpr Spring runEnds { 0.5, 0.7 };
// "Done" and "Try Again"; "Not now" takes the default ease instead.
inline constexpr Spring backToIdle { 0.5, 1.0 };
} // namespace phaseMotion

// A scan stays on screen at least this long, so a fast preview still reads
// as a scan; a stopped one ends at once.
inline constexpr double minimumScanSeconds = 2.5;

// How much longer the scanning phase must hold once the preview has returned
// after `elapsedSeconds`.
double remainingScanHold(double elapsedSeconds, bool wasCancelled);

// The phase that follows `scanning`, a cleanup and a Trash run. `previous` is
// the phase before the run was asked for; a run the user called off before it
// began goes back to it.
HomePhase scanResult(const RunOutcome& outcome, const HomePhase& previous);
HomePhase cleanResult(const RunOutcome& outcome, const HomePhase& previous);
HomePhase trashResult(const RunOutcome& outcome, const HomePhase& previous);

// The model's own text for a run refused because another was going.
QString busyRefusalText();

// "Empty Trash" in the "Empty the Trash?" confirmation does something only
// outside a run of this face and while the model can empty the Trash.
bool canStartEmptyingTrash(const HomePhase& phase, bool canEmptyTrash);

// The application became active: the face refreshes the status quietly
// unless the workspace shows, a run of this face is going or any run is.
bool refreshesOnActivation(bool isShowingDetails, const HomePhase& phase, bool isRunning);

} // namespace vexo::ui
