#pragma once

#include "core/engine/clean/CancellationFlag.h"
#include "core/engine/clean/ProgressSink.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vexo {

// What beginRun hands to the code of one run and that code hands back to
// completeRun. Workers get copies of the flag and the sink, never the model.
struct RunContext {
    QString title;
    // The run's arguments in the form of a command line.
    QStringList arguments;
    QDateTime startedAt;
    // The run's stop flag, shared with its workers.
    std::shared_ptr<CancellationFlag> flag;
    // The run's log: any thread may call it; it never waits.
    ProgressSink sink;

    // The cancellation test the engine's entry points take.
    std::function<bool()> isCancelled() const
    {
        return [flag = flag] { return flag->isCancelled(); };
    }
};

} // namespace vexo
