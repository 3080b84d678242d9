/*
 * Describes the distance between two moments in the largest unit that fits at least once, trying
 * years, months, weeks, days, hours, minutes and seconds in turn. Calendar units are counted by
 * stepping from now with Qt's date arithmetic, since months and years vary in length; below a day,
 * elapsed milliseconds decide. Counts are cut off, not rounded.
 */
#include "app/ui/kit/text/RelativeDateText.h"

#include "app/model/Texts.h"

#include <array>
#include <cstdlib>
#include <functional>

namespace vexo::ui {
namespace {

struct UnitTexts {
    const char* pastOne;
    const char* pastMany;
    const char* futureOne;
    const char* futureMany;
};

constexpr UnitTexts yearTexts { "%lld year ago", "%lld years ago", "in %lld year", "in %lld years" };
constexpr UnitTexts monthTexts { "%lld month ago", "%lld months ago", "in %lld month", "in %lld months" };
constexpr UnitTexts weekTexts { "%lld week ago", "%lld weeks ago", "in %lld week", "in %lld weeks" };
constexpr UnitTexts dayTexts { "%lld day ago", "%lld days ago", "in %lld day", "in %lld days" };
constexpr UnitTexts hourTexts { "%lld hour ago", "%lld hours ago", "in %lld hour", "in %lld hours" };
constexpr UnitTexts minuteTexts { "%lld minute ago", "%lld minutes ago", "in %lld minute", "in %lld minutes" };
constexpr UnitTexts secondTexts { "%lld second ago", "%lld seconds ago", "in %lld second", "in %lld seconds" };

QString unitText(const UnitTexts& texts, qint64 count, bool isPast)
{
    // Only a count of exactly 1 takes the singular; zero takes the plural.
    const char* key
        = isPast ? (count == 1 ? texts.pastOne : texts.pastMany) : (count == 1 ? texts.futureOne : texts.futureMany);
    return translated(key, count);
}

using Step = std::function<QDateTime(const QDateTime&, qint64)>;

// The number of whole steps that fit from `from` towards `to` (`sign` says
// which way), starting from an estimate that may be one off either way.
qint64 wholeSteps(const QDateTime& from, const QDateTime& to, int sign, qint64 estimate, const Step& step)
{
    const auto fits = [&](qint64 count) {
        // Steps from the start each time, not from the last result, so a shortened month end does
        // not carry over: two months before 31 March is 31 January, even though one month before
        // is the end of February.
        const QDateTime reached = step(from, sign * count);
        return sign > 0 ? reached <= to : reached >= to;
    };
    // The estimate is lowered until it fits, then raised while one more step fits. From 10 March
    // back to 20 December it is 3 months, but that reaches 10 December, too far, so 2 remains.
    qint64 count = std::max<qint64>(estimate, 0);
    while (count > 0 && !fits(count))
        --count;
    while (fits(count + 1))
        ++count;
    return count;
}

} // namespace

QString relativeDateText(const QDateTime& date, const QDateTime& now)
{
    const bool isPast = date < now;
    const int sign = isPast ? -1 : 1;
    const QDate fromDay = now.date();
    const QDate toDay = date.date();

    const qint64 years = wholeSteps(now, date, sign, std::abs(toDay.year() - fromDay.year()),
        [](const QDateTime& from, qint64 count) { return from.addYears(static_cast<int>(count)); });
    if (years > 0)
        return unitText(yearTexts, years, isPast);

    const qint64 monthIndexDifference
        = (toDay.year() - fromDay.year()) * 12LL + static_cast<qint64>(toDay.month() - fromDay.month());
    const qint64 months = wholeSteps(now, date, sign, std::abs(monthIndexDifference),
        [](const QDateTime& from, qint64 count) { return from.addMonths(static_cast<int>(count)); });
    if (months > 0)
        return unitText(monthTexts, months, isPast);

    const qint64 days = wholeSteps(now, date, sign, std::abs(fromDay.daysTo(toDay)),
        [](const QDateTime& from, qint64 count) { return from.addDays(count); });
    // Months were ruled out above, so the weeks stay few; 13 days give 1 week.
    if (days >= 7)
        return unitText(weekTexts, days / 7, isPast);
    if (days > 0)
        return unitText(dayTexts, days, isPast);

    // Less than a day: plain seconds, whole ones only.
    const qint64 seconds = std::abs(now.msecsTo(date)) / 1000;
    if (seconds >= 3600)
        return unitText(hourTexts, seconds / 3600, isPast);
    if (seconds >= 60)
        return unitText(minuteTexts, seconds / 60, isPast);
    if (seconds > 0)
        return unitText(secondTexts, seconds, isPast);
    // Under one second in either direction, the future form is used with a count of 0.
    return unitText(secondTexts, 0, false);
}

QString pastDateText(const QDateTime& date, const QDateTime& now)
{
    // Future dates and those less than a second old stop here, so relativeDateText gets past dates
    // only.
    if (now.msecsTo(date) > -1000)
        return translated("today");
    return relativeDateText(date, now);
}

} // namespace vexo::ui
