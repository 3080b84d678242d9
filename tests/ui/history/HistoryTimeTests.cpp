/*
 * Checks how history times are read and worded: parsing a text into seconds since 1970, displaying
 * it as a local date, joining a start and an end, and naming a duration. The first three run once
 * per row of the zone table, because texts without an offset and the displayed dates depend on the
 * process's time zone. The fixture switches that zone before each test body and restores the
 * earlier one afterwards. The duration test works on plain seconds and needs no zone.
 */
#include "ScopedTimeZone.h"

#include "app/ui/history/HistoryTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vexo::uitest {
namespace {

namespace HistoryTime = ui::HistoryTime;

// What differs between the zones the table runs in.
struct Zone {
    const char* name;
    // Local time minus UTC in November and December.
    double offset;
    const char* novemberText; // 1700000000
    const char* farText; // 1e11 seconds
    const char* isoText; // 2026-12-15T05:07:24Z
};

// Both rows show the same three instants. 1700000000 is 22:13 in UTC, and five hours less gives
// 17:13, the 5:13 PM of the New York row.
const Zone zones[] = {
    { "UTC", 0, "Nov 14, 2023 at 10:13 PM", "Nov 16, 5138 at 9:46 AM", "Dec 15, 2026 at 5:07 AM" },
    { "America/New_York", -5 * 3600, "Nov 14, 2023 at 5:13 PM", "Nov 16, 5138 at 4:46 AM", "Dec 15, 2026 at 12:07 AM" },
};

constexpr double december15 = 1797311244; // 2026-12-15 05:07:24 UTC

// SetUp builds the non-copyable ScopedTimeZone in place once the parameter is known; resetting it
// in TearDown puts the earlier TZ back.
class HistoryTimeTable : public ::testing::TestWithParam<Zone> {
protected:
    void SetUp() override { zone_.emplace(GetParam().name); }
    void TearDown() override { zone_.reset(); }

private:
    std::optional<ScopedTimeZone> zone_;
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST_P(HistoryTimeTable, ParsesNumbersIsoDatesAndLocalPatterns)
{
    const Zone& zone = GetParam();
    // A text without an offset is read as local time, so New York's 05:07:24 is a later instant:
    // 1797311244 + 18000 = 1797329244.
    const double local = december15 - zone.offset;
    struct Case {
        const char* input;
        std::optional<double> expected;
    };
    // Numbers above 1e11 count as milliseconds, so 100000000001 becomes 100000000.001. Spaces
    // around a text are dropped, Unicode ones included, but a line break at either end makes it
    // unreadable. A time without seconds means the full minute, hence local - 24.
    const Case cases[] = {
        { "1700000000", 1700000000 },
        { "1700000000000", 1700000000 },
        { "100000000000", 1e11 }, // exactly 1e11 stays seconds
        { "100000000001", 100000000.001 },
        { "1.7e9", 1.7e9 },
        { "+1700000000", 1700000000 },
        { "-86400", -86400 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "\t 1700000000 \u00a0\u3000", 1700000000 },
        { "2026-12-15T05:07:24Z", december15 },
        { "2026-12-15T06:07:24+01:00", december15 },
        { "2026-12-15T00:07:24-05:00", december15 },
        { "2026-12-15T05:07:24", local },
        { "2026-12-15 05:07:24", local },
        { "2026-12-15 05:07", local - 24 },
        { " 2026-12-15 05:07 ", local - 24 },
        // Not dates.
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "\u2003\t", std::nullopt },
        { "1700000000\n", std::nullopt },
        { "\n1700000000", std::nullopt },
        { "inf", std::nullopt },
        { "-infinity", std::nullopt },
        { "nan", std::nullopt },
        { "0x65", std::nullopt },
        { "1e400", std::nullopt },
        { "1e", std::nullopt },
        { "e5", std::nullopt },
        { ".", std::nullopt },
        { "1,5", std::nullopt },
        { "1700000000 s", std::nullopt },
        { "1e20", std::nullopt }, // beyond any calendar
        { "2026-12-15T05:07:24.5Z", std::nullopt },
        { "2026-12-15T05:07Z", std::nullopt },
        { "2026-02-30 05:07", std::nullopt },
        { "2026-12-15 24:00", std::nullopt },
        { "2026-12-15 5:07", std::nullopt },
        { "2026-12-15", std::nullopt },
        { "Dec 15, 2026 at 5:07 AM", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto parsed = HistoryTime::parse(text(c.input));
        // Ends the test on a mismatch, since the dereference below is undefined for an empty
        // result.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected);
        }
    }
}

TEST_P(HistoryTimeTable, DisplayShowsTheDateOrTheTextUnchanged)
{
    const Zone& zone = GetParam();
    EXPECT_EQ(HistoryTime::display(text("1700000000")), text(zone.novemberText));
    EXPECT_EQ(HistoryTime::display(text("1700000000000")), text(zone.novemberText));
    EXPECT_EQ(HistoryTime::display(text("100000000000")), text(zone.farText));
    EXPECT_EQ(HistoryTime::display(text("2026-12-15T05:07:24Z")), text(zone.isoText));
    EXPECT_EQ(HistoryTime::display(text("2026-12-15 05:07")), text("Dec 15, 2026 at 5:07 AM"));
    EXPECT_EQ(HistoryTime::display(text("2026-12-15T05:07:24")), text("Dec 15, 2026 at 5:07 AM"));
    // The first text has the form display itself writes. It isn't read back as a date, so it comes
    // out unchanged.
    for (const char* unread : { "Dec 15, 2026 at 5:07 AM", "  not a date ", "", "nan" })
        EXPECT_EQ(HistoryTime::display(text(unread)), text(unread));
}

TEST_P(HistoryTimeTable, RangeJoinsStartAndDurationOrTheTexts)
{
    const Zone& zone = GetParam();
    const QString november = text(zone.novemberText);
    struct Case {
        std::optional<QString> start;
        std::optional<QString> end;
        QString expected;
    };
    // With two readable times the length follows the start: 90 s is 1.5 min and rounds to 2, and
    // an end 1800 s before the start gives 0 s. If either text is unreadable, an arrow joins them,
    // unless both are the same.
    const Case cases[] = {
        { text("1700000000"), text("1700000090"), november + text(" · 2 min") },
        { text("1700000000000"), text("1700000059400"), november + text(" · 59 s") },
        { text("1700000000"), text("1699998200"), november + text(" · 0 s") },
        { text("1700000000"), text("1700005400"), november + text(" · 1.5 h") },
        { text("1700000000"), std::nullopt, november },
        { std::nullopt, text("1700000000"), november },
        { text("Dec 15, 2026 at 5:07 AM"), text("Dec 15, 2026 at 5:08 AM"),
            text("Dec 15, 2026 at 5:07 AM → Dec 15, 2026 at 5:08 AM") },
        { text("1700000000"), text("later"), november + text(" → later") },
        { text("Dec 15, 2026 at 5:07 AM"), text("Dec 15, 2026 at 5:07 AM"), text("Dec 15, 2026 at 5:07 AM") },
        { text("soon"), std::nullopt, text("soon") },
        { std::nullopt, std::nullopt, text("unknown time") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(HistoryTime::range(c.start, c.end), c.expected);
    }
}

// GoogleTest allows no slash in a test name, so the suffix comes from the index. It relies on the
// order of zones, and a third row would repeat NewYork.
INSTANTIATE_TEST_SUITE_P(Zones, HistoryTimeTable, ::testing::ValuesIn(zones),
    [](const ::testing::TestParamInfo<Zone>& info) { return info.index == 0 ? "UTC" : "NewYork"; });

TEST(HistoryTimeDuration, ThresholdsUnitsAndRounding)
{
    struct Case {
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        { 59.4, "59 s" },
        { 60, "1 min" },
        { 3599, "60 min" },
        { 3600, "1.0 h" },
        { 5400, "1.5 h" },
        { 59.99, "60 s" }, // the threshold compares the unrounded seconds
        { 0.5, "0 s" }, // ties go to the even number, as printf does
        { 2.5, "2 s" },
        { 90, "2 min" },
        { 0, "0 s" },
        { -30, "0 s" },
        { std::numeric_limits<double>::quiet_NaN(), "0 s" },
        { 100 * 3600, "100.0 h" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The function takes two instants, not a length. Ties such as 0.5 and 2.5 stay exact when
        // added to 1000.
        EXPECT_EQ(HistoryTime::duration(1000, 1000 + c.seconds), text(c.expected));
    }
}

} // namespace
} // namespace vexo::uitest
