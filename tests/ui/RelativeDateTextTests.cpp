/*
 * Checks how a date is told as seen from another: in the largest unit that fits whole, with months
 * and years taken from the calendar. A second function, for moments known to be past, says "today"
 * where the first would point to the future. Tables of date, reference moment and expected text
 * run through one loop each. The reference is always passed in, so the results do not depend on
 * the day the tests run.
 */
#include "ui/harness/FakeTranslation.h"

#include "app/ui/kit/text/RelativeDateText.h"

#include <gtest/gtest.h>

namespace vexo::ui {
namespace {

// Noon unless a case sets the hour, so two moments given as bare dates share their time of day and
// differ by the calendar alone.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0, int millisecond = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond));
}

struct RelativeCase {
    QDateTime date;
    QDateTime now;
    const char* text;
};

TEST(RelativeDateTextTest, TheLargestWholeUnitFromYearsToSeconds)
{
    const QDateTime now = at(2026, 12, 16, 9, 41);
    // What is left below the chosen unit is dropped, not rounded: 59,999 ms are 59 seconds, and 3
    // h 59 min are 3 hours. Less than a second either way reads "in 0 seconds". One month before
    // 16 December is 16 November, 30 days back, so 29 days are still 4 weeks; 364 days fall one
    // day short of the year and give 11 months.
    const RelativeCase cases[] = {
        { now, now, "in 0 seconds" },
        { now.addMSecs(-999), now, "in 0 seconds" },
        { now.addSecs(-1), now, "1 second ago" },
        { now.addSecs(1), now, "in 1 second" },
        { now.addMSecs(-59'999), now, "59 seconds ago" },
        { now.addSecs(-60), now, "1 minute ago" },
        { now.addSecs(-3599), now, "59 minutes ago" },
        { now.addSecs(-3600), now, "1 hour ago" },
        { now.addSecs(3 * 3600 + 59 * 60), now, "in 3 hours" },
        { now.addSecs(-(23 * 3600 + 59 * 60)), now, "23 hours ago" },
        { now.addDays(-1), now, "1 day ago" },
        { now.addDays(-2), now, "2 days ago" },
        { now.addDays(-7).addSecs(1), now, "6 days ago" },
        { now.addDays(-7), now, "1 week ago" },
        { now.addDays(13), now, "in 1 week" },
        { now.addDays(14), now, "in 2 weeks" },
        { now.addDays(-29), now, "4 weeks ago" },
        { now.addMonths(-1), now, "1 month ago" },
        { now.addMonths(5), now, "in 5 months" },
        { now.addDays(-364), now, "11 months ago" },
        { now.addYears(-1), now, "1 year ago" },
        { now.addYears(2).addMonths(11), now, "in 2 years" },
        { now.addYears(-10), now, "10 years ago" },
    };
    for (const RelativeCase& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(relativeDateText(c.date, c.now).toStdString(), c.text);
    }
}

TEST(RelativeDateTextTest, APastMomentIsNeverToldAsOneToCome)
{
    const QDateTime now = at(2026, 12, 16, 9, 41);
    // Later moments, and those less than a second back, become "today", since the plain form would
    // begin with "in". From one whole second back the texts are those of relativeDateText.
    const RelativeCase cases[] = {
        { now.addDays(1), now, "today" },
        { now.addYears(3), now, "today" },
        { now.addSecs(1), now, "today" },
        { now, now, "today" },
        { now.addMSecs(-999), now, "today" },
        { now.addSecs(-1), now, "1 second ago" },
        { now.addSecs(-3 * 3600), now, "3 hours ago" },
        { now.addDays(-2), now, "2 days ago" },
        { now.addMonths(-4), now, "4 months ago" },
    };
    for (const RelativeCase& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(pastDateText(c.date, c.now).toStdString(), c.text);
    }
}

TEST(RelativeDateTextTest, MonthsAndYearsFollowTheCalendar)
{
    // 28 February is 28 days after 31 January, yet it counts as a month and not as 4 weeks. One
    // day earlier the month is incomplete, and 27 days give 3 weeks.
    const RelativeCase cases[] = {
        // A month from 31 January is the end of February.
        { at(2026, 2, 28), at(2026, 1, 31), "in 1 month" },
        { at(2026, 2, 27), at(2026, 1, 31), "in 3 weeks" },
        { at(2026, 2, 28), at(2026, 3, 31), "1 month ago" },
        // A year from 29 February is 28 February.
        { at(2029, 2, 28), at(2028, 2, 29), "in 1 year" },
        { at(2027, 2, 28), at(2028, 2, 29), "1 year ago" },
        // Whole days count from the time of day, not the date.
        { at(2026, 12, 15, 23, 0), at(2026, 12, 16, 1, 0), "2 hours ago" },
    };
    for (const RelativeCase& c : cases) {
        // The reference moment changes from row to row here, so the trace names both.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " from " + c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(relativeDateText(c.date, c.now).toStdString(), c.text);
    }
}

TEST(RelativeDateTextTest, EachFormIsOneLookedUpText)
{
    // The keys still hold %lld, so the text is looked up first and the number put in afterwards.
    uitest::FakeTranslation translation({
        { QStringLiteral("%lld days ago"), QStringLiteral("vor %lld Tagen") },
        { QStringLiteral("in %lld hour"), QStringLiteral("in %lld Stunde") },
    });
    const QDateTime now = at(2026, 12, 16);
    EXPECT_EQ(relativeDateText(now.addDays(-3), now), QStringLiteral("vor 3 Tagen"));
    EXPECT_EQ(relativeDateText(now.addSecs(3600), now), QStringLiteral("in 1 Stunde"));
    // Singular and plural are separate keys: the entry for "%lld days ago" does not serve one day,
    // which stays in English.
    EXPECT_EQ(relativeDateText(now.addDays(-1), now), QStringLiteral("1 day ago"));
}

} // namespace
} // namespace vexo::ui
