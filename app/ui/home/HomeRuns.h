#pragma once

#include "app/ui/home/PhaseRules.h"

#include <QFuture>

namespace vexo::ui {

// What the home phases ask of the model: start a run and learn, once it has
// ended or was refused, what became of it. The model's implementation tells
// this face's run from any other (ModelHomeRuns); tests pass their own.
class HomeRuns {
public:
    virtual ~HomeRuns() = default;
    virtual QFuture<RunOutcome> preview() = 0;
    virtual QFuture<RunOutcome> clean() = 0;
    virtual QFuture<RunOutcome> emptyTrash() = 0;
    // No run is going, access is granted and the Trash is not known to be empty.
    virtual bool canEmptyTrash() const = 0;
    // Some kind of file is selected, so a preview or a cleanup has something
    // to run over.
    virtual bool hasSelection() const = 0;
};

} // namespace vexo::ui
