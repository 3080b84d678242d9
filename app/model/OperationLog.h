#pragma once

#include "app/model/LogLine.h"
#include "app/model/RunSummary.h"

#include <QString>

#include <deque>
#include <optional>

// The operation log file every run leaves in the logs folder.
namespace vexo::OperationLog {

// The nine header lines, then the run's time-stamped lines, each ended by a
// line feed.
QString text(const RunSummary& summary, const QString& appVersion, const QString& engineVersion,
    const std::deque<SessionLine>& sessionLines);

// "cleanup-<yyyy-MM-dd-HHmmss>.log" for the run's start. A second run in the
// same second must not replace the first one's log, so taken names are
// skipped: "cleanup-<stamp>-2.log", then -3 and on.
QString availablePath(const QString& folder, const QDateTime& startedAt);

struct WriteResult {
    // The file written; absent on failure.
    std::optional<QString> path;
    // The system's description of the failure.
    QString error;
};

// Writes the text as UTF-8 to a free name in the folder, atomically (a
// temporary file renamed into place). The folder must exist.
WriteResult write(const QString& folder, const QDateTime& startedAt, const QString& text);

} // namespace vexo::OperationLog
