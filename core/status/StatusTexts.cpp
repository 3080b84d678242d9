#include "core/status/StatusTexts.h"

#include "core/format/ByteText.h"
#include "core/format/DateText.h"
#include "core/format/Localized.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {

std::string StatusTexts::bytes(std::uint64_t count) const
{
    if (byteText) {
        return byteText(count);
    }
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return format::byteText(static_cast<std::int64_t>(std::min(count, largest)));
}

std::string StatusTexts::date(std::chrono::system_clock::time_point moment) const
{
    return dateText ? dateText(moment) : format::dateText(moment);
}

std::string StatusTexts::text(std::string_view key, const std::vector<std::string>& arguments) const
{
    if (localized) {
        return localized(key, arguments);
    }
    return substitutePlaceholders(localizedText(key), arguments);
}

namespace EngineSystemStatus {

std::string durationText(double seconds)
{
    if (!std::isfinite(seconds)) {
        return "1m";
    }
    // Whole minutes, rounded like a minute-resolution clock: partial minutes
    // are dropped.
    // Capped below 2^63 minutes so the conversion stays defined for absurd estimates.
    constexpr double largestMinutes = 9.0e18;
    const auto totalMinutes = static_cast<std::int64_t>(std::min(std::max(seconds, 60.0) / 60.0, largestMinutes));
    const std::int64_t days = totalMinutes / (24 * 60);
    const std::int64_t hours = totalMinutes / 60 % 24;
    const std::int64_t minutes = totalMinutes % 60;
    std::string text;
    const auto append = [&](std::int64_t value, const char* unit) {
        if (value == 0) {
            return;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(value) + unit;
    };
    append(days, "d");
    append(hours, "h");
    append(minutes, "m");
    return text;
}

} // namespace EngineSystemStatus

} // namespace vexo
