#pragma once

#include "core/engine/ProgressSink.h"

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
    // May be empty.
    QString text;

    static LogLine make(Kind kind, QString text, QDateTime date)
    {
        return LogLine { QUuid::createUuid(), std::move(date), kind, std::move(text) };
    }

    bool operator==(const LogLine&) const = default;
};

} // namespace vexo
