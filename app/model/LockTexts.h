#pragma once

#include <QString>

namespace vexo {

// Why the lock file `lockFile` could not be taken, from the errno FileLock::of
// left: held by another process past the wait, something other than a file
// standing in its place, or what the system said. A clause to go inside a
// sentence, as in "... was not saved: <reason>."
QString lockFailureReason(const QString& lockFile, int error);

} // namespace vexo
