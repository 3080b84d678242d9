/*
 * Turns a moment into a 12-hour local text for people or a UTC text for data, and reads the latter
 * back. The reader walks one position through the text with two helpers that advance it on a
 * match, so its steps must follow the order of the text. It then checks ranges, subtracts the zone
 * offset and adds the fraction. Nothing is kept between calls.
 */
#include "core/format/DateText.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace vexo::format {
namespace {

constexpr std::array<const char*, 12> monthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
    "Oct", "Nov", "Dec" };

// Reads exactly `count` digits into `value`. On failure `position` stays where it was, though
// `value` may already hold part of the number.
bool readDigits(const std::string& text, std::size_t& position, std::size_t count, int& value)
{
    if (position + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[position + i];
        // The cast matters: `isdigit` is undefined for a negative char, which a byte above 0x7F
        // can be.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    position += count;
    return true;
}

bool expect(const std::string& text, std::size_t& position, char c)
{
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

} // namespace

std::string dateText(const std::tm& localTime)
{
    // A month outside 0 to 11 falls back to January, so the table is not read out of bounds.
    const int month = localTime.tm_mon >= 0 && localTime.tm_mon < 12 ? localTime.tm_mon : 0;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %d, %d at %d:%02d %s", monthNames[static_cast<std::size_t>(month)],
        localTime.tm_mday, localTime.tm_year + 1900, hour12, localTime.tm_min, localTime.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string dateText(std::chrono::system_clock::time_point date)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local {};
    // If the local zone cannot be applied, the text shows UTC instead.
    if (localtime_r(&seconds, &local) == nullptr)
        gmtime_r(&seconds, &local);
    return dateText(local);
}

std::string isoDateText(std::chrono::system_clock::time_point date)
{
    using namespace std::chrono;
    // `floor` rounds towards the past, so moments before 1970 keep a time of day that is not
    // negative: half a second before the epoch gives 1969-12-31T23:59:59Z.
    const auto wholeSeconds = floor<seconds>(date);
    const auto day = floor<days>(wholeSeconds);
    const year_month_day ymd { day };
    const hh_mm_ss time { wholeSeconds - day };
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<std::chrono::system_clock::time_point> parseIsoDate(const std::string& text)
{
    using namespace std::chrono;
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!readDigits(text, at, 4, y) || !expect(text, at, '-') || !readDigits(text, at, 2, mo) || !expect(text, at, '-')
        || !readDigits(text, at, 2, d) || !expect(text, at, 'T') || !readDigits(text, at, 2, h)
        || !expect(text, at, ':') || !readDigits(text, at, 2, mi) || !expect(text, at, ':')
        || !readDigits(text, at, 2, s))
        return std::nullopt;
    const year_month_day ymd { year { y }, month { static_cast<unsigned>(mo) }, day { static_cast<unsigned>(d) } };
    // `ok()` rejects days such as 30 February. Second 60 is accepted for leap seconds and rolls
    // over in the sum below, so 23:59:60 becomes 00:00:00 of the next day.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60)
        return std::nullopt;

    nanoseconds fraction { 0 };
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Nanoseconds per unit of the first fraction digit. ".25" adds 2 × 100,000,000 and 5 ×
        // 10,000,000, giving 250,000,000. After nine digits the scale is 0, so further digits are
        // accepted but add nothing.
        std::int64_t scale = 100'000'000;
        const std::size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            fraction += nanoseconds { (text[at] - '0') * scale };
            scale /= 10;
            ++at;
        }
        if (at == start)
            return std::nullopt;
    }

    minutes offset { 0 };
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool isNegative = text[at] == '-';
        ++at;
        int oh = 0, om = 0;
        if (!readDigits(text, at, 2, oh) || !expect(text, at, ':') || !readDigits(text, at, 2, om) || oh > 23
            || om > 59)
            return std::nullopt;
        // Minutes ahead of UTC, subtracted below: 09:41+02:00 becomes 07:41 UTC.
        offset = minutes { (isNegative ? -1 : 1) * (oh * 60 + om) };
    } else {
        return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;

    const auto local = sys_days { ymd } + hours { h } + minutes { mi } + seconds { s } - offset;
    // The clock counts nanoseconds in 64 bits (about 1678 to 2261); a date it
    // cannot hold is unreadable rather than silently wrapped.
    const auto limit = duration_cast<seconds>(system_clock::duration::max()) - seconds { 1 };
    const seconds sinceEpoch = local.time_since_epoch();
    if (sinceEpoch >= limit || sinceEpoch <= -limit)
        return std::nullopt;
    // The fraction is below one second, which is the margin taken off the limit above, so this sum
    // still fits the clock.
    return time_point_cast<system_clock::duration>(local + fraction);
}

} // namespace vexo::format
