#pragma once

#include <QDateTime>
#include <QString>

// The three date forms of the log, in the current locale and the local time
// zone.
namespace vexo::LogDates {

// "HH:mm:ss": before each line of the operation log and of the copied log.
QString timestamp(const QDateTime& date);
// "yyyy-MM-dd HH:mm:ss": start and end in the operation log's header.
QString logTimestamp(const QDateTime& date);
// "yyyy-MM-dd-HHmmss": the operation log's file name.
QString fileTimestamp(const QDateTime& date);

} // namespace vexo::LogDates
