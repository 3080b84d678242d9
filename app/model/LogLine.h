#pragma once

#include "app/model/VisibleControls.h"
#include "core/engine/clean/ProgressSink.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace vexo {

// One line of the in-app log.
struct LogLine {
    using Kind = LogLineKind;

    QUuid id;
    // When the line was added to the log.
    QDateTime date;
    Kind kind = Kind::notice;
    // May be empty. Holds no control character (withVisibleControls).
    QString text;

    // The one way a line is made: its text shows control characters written
    // out, so names in it cannot break the line in the console or the
    // operation log.
    static LogLine make(Kind kind, QString text, QDateTime date)
    {
        return LogLine { QUuid::createUuid(), std::move(date), kind, withVisibleControls(std::move(text)) };
    }

    bool operator==(const LogLine&) const = default;
};

// One line of an operation log file's body, "[HH:mm:ss] text". The stamp and
// the text are kept apart, so the lines of one second share one stamp and
// the text is the log line's own, not a copy.
struct SessionLine {
    // "[HH:mm:ss] ".
    QString stamp;
    QString text;

    QString joined() const { return stamp + text; }
};

} // namespace vexo
