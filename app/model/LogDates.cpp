#include "app/model/LogDates.h"

#include <QLocale>

#include <limits>

namespace vexo::LogDates {
namespace {

QString formatted(const QDateTime& date, const QString& pattern)
{
    return QLocale().toString(date.toLocalTime(), pattern);
}

} // namespace

QString timestamp(const QDateTime& date)
{
    // Lines come in bursts of the same second, and the locale's formatting
    // costs microseconds a call; the text depends only on the local
    // wall-clock second, so the last one is kept on each thread.
    struct Last {
        qint64 second = std::numeric_limits<qint64>::min();
        QString text;
    };
    thread_local Last last;
    const QDateTime local = date.timeSpec() == Qt::LocalTime ? date : date.toLocalTime();
    if (!local.isValid())
        return formatted(date, QStringLiteral("HH:mm:ss"));
    const qint64 second = local.date().toJulianDay() * 86'400 + local.time().msecsSinceStartOfDay() / 1000;
    if (second != last.second) {
        last.text = formatted(local, QStringLiteral("HH:mm:ss"));
        last.second = second;
    }
    return last.text;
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
