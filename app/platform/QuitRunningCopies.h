#pragma once

#include "app/platform/RunningApplications.h"

#include <QFuture>

#include <vector>

class QObject;

namespace vexo {

// How often quitRunningCopies() looks at the copies before it gives up.
inline constexpr int quitPasses = 20;

// Asks every copy to quit, then looks at them in order, pass after pass: a
// pass that finds one still running waits the service's check interval
// before the next; after `quitPasses` passes one last look decides. The
// waits are a chain of single-shot timers on the calling thread's event
// loop, so nothing blocks. The future gives true when every copy ended; it
// is cancelled when `context` goes first. `service` must outlive `context`.
QFuture<bool> quitRunningCopies(RunningApplications& service, std::vector<RunningCopy> copies, QObject* context);

} // namespace vexo
