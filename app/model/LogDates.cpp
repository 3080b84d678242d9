#include "app/model/LogDates.h"

#include <QLocale>

namespace vexo::LogDates {
namespace {

QString formatted(const QDateTime& date, const QString& pattern)
{
    return QLocale().toString(date.toLocalTime(), pattern);
}

} // namespace

QString timestamp(const QDateTime& date)
{
    return formatted(date, QStringLiteral("HH:mm:ss"));
}

QString logTimestamp(const QDateTime& date)
{
    return formatted(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString fileTimestamp(const QDateTime& date)
{
    return formatted(date, QStringLiteral("yyyy-MM-dd-HHmmss"));
}

} // namespace vexo::LogDates
