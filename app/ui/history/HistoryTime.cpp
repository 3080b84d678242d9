#include "app/ui/history/HistoryTime.h"

#include "app/model/TextTrimming.h"
#include "app/model/Texts.h"
#include "core/format/DateText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace vexo::ui::HistoryTime {
namespace {

// Numbers above this are milliseconds, at or below it seconds.
constexpr double millisecondThreshold = 1e11;
// Beyond this no calendar date is worked out (and the time_t conversion
// stays defined); it is some 30 million years either way.
constexpr double calendarLimit = 1e15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional fraction (at least one digit in
// all), optional exponent with at least one digit. This is what strtod reads
// as a decimal number, without its leading white space, "inf", "nan" and
// hexadecimal forms.
bool isPlainDecimal(const std::string& text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponentStart = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        if (at == exponentStart)
            return false;
    }
    return at == text.size();
}

// strtod in the C locale: the program runs under the user's locale, whose
// decimal separator may be a comma.
std::optional<double> decimalValue(const std::string& text)
{
    if (!isPlainDecimal(text))
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t {});
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Date> numberDate(const std::string& text)
{
    const std::optional<double> value = decimalValue(text);
    if (!value)
        return std::nullopt;
    const Date date = *value > millisecondThreshold ? *value / 1000 : *value;
    if (!formatted(date))
        return std::nullopt;
    return date;
}

std::optional<Date> isoDate(const std::string& text)
{
    // The core reader also takes fractional seconds, which are no internet
    // date-time here.
    if (text.size() > 19 && text[19] == '.')
        return std::nullopt;
    const auto moment = format::parseIsoDate(text);
    if (!moment)
        return std::nullopt;
    return std::chrono::duration<double>(moment->time_since_epoch()).count();
}

// Reads `width` digits at `at`.
bool readNumber(const std::string& text, std::size_t at, std::size_t width, int& value)
{
    if (at + width > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!isDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-MM-dd<separator>HH:mm" followed by ":ss" when `withSeconds`, read in
// the local time zone.
std::optional<Date> patternDate(const std::string& text, char separator, bool withSeconds)
{
    const std::size_t length = withSeconds ? 19 : 16;
    if (text.size() != length || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':'
        || (withSeconds && text[16] != ':'))
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 0, 4, year) || !readNumber(text, 5, 2, month) || !readNumber(text, 8, 2, day)
        || !readNumber(text, 11, 2, hour) || !readNumber(text, 14, 2, minute)
        || (withSeconds && !readNumber(text, 17, 2, second)))
        return std::nullopt;
    const std::chrono::year_month_day calendarDay { std::chrono::year { year },
        std::chrono::month { static_cast<unsigned>(month) }, std::chrono::day { static_cast<unsigned>(day) } };
    if (!calendarDay.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Whether summer time applies is the time zone's business.
    local.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    return static_cast<Date>(seconds);
}

} // namespace

std::optional<QString> formatted(Date date)
{
    if (!std::isfinite(date) || std::fabs(date) > calendarLimit)
        return std::nullopt;
    // The minute shown is the one the moment falls in, also before 1970.
    const auto seconds = static_cast<std::time_t>(std::floor(date));
    std::tm local {};
    if (localtime_r(&seconds, &local) == nullptr)
        return std::nullopt;
    return QString::fromStdString(format::dateText(local));
}

std::optional<Date> parse(const QString& text)
{
    const QString trimmed = unicodeSpacesTrimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::string bytes = trimmed.toStdString();
    if (auto date = numberDate(bytes))
        return date;
    if (auto date = isoDate(bytes))
        return date;
    if (auto date = patternDate(bytes, ' ', true))
        return date;
    if (auto date = patternDate(bytes, 'T', true))
        return date;
    return patternDate(bytes, ' ', false);
}

QString display(const QString& text)
{
    if (const auto date = parse(text)) {
        if (auto shown = formatted(*date))
            return *shown;
    }
    return text;
}

QString range(const std::optional<QString>& start, const std::optional<QString>& end)
{
    if (start && end) {
        const auto startDate = parse(*start);
        const auto endDate = parse(*end);
        if (startDate && endDate) {
            if (auto shown = formatted(*startDate))
                return *shown + QStringLiteral(" · ") + duration(*startDate, *endDate);
        }
        // Two times that read the same are shown once.
        const QString shownStart = display(*start);
        const QString shownEnd = display(*end);
        return shownStart == shownEnd ? shownStart : shownStart + QStringLiteral(" → ") + shownEnd;
    }
    if (start)
        return display(*start);
    if (end)
        return display(*end);
    return translated("unknown time");
}

QString duration(Date start, Date end)
{
    double seconds = end - start;
    // Also catches a span that is not a number.
    if (!(seconds >= 0))
        seconds = 0;
    double value = seconds;
    int fractionDigits = 0;
    const char* unit = " s";
    if (seconds >= 3600) {
        value = seconds / 3600;
        fractionDigits = 1;
        unit = " h";
    } else if (seconds >= 60) {
        value = seconds / 60;
        unit = " min";
    }
    // to_chars rounds as printf does, but never reads the locale.
    std::array<char, 400> buffer {};
    const auto [last, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, fractionDigits);
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer.data(), last - buffer.data()) + QLatin1String(unit);
}

} // namespace vexo::ui::HistoryTime
