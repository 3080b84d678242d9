#include "core/status/StatusTexts.h"

#include <algorithm>
#include <cmath>

namespace vexo {

std::string StatusTexts::text(std::string_view key, const std::vector<std::string>& arguments) const
{
    if (localized) {
        return localized(key, arguments);
    }
    // No translations: the key itself, each "%@" or "%d" taking the next argument.
    std::string filled;
    std::size_t next = 0;
    for (std::size_t index = 0; index < key.size(); ++index) {
        const auto rest = key.substr(index);
        const std::size_t length = rest.starts_with("%@") || rest.starts_with("%d") ? 2 : 0;
        if (length > 0 && next < arguments.size()) {
            filled += arguments[next++];
            index += length - 1;
        } else {
            filled += key[index];
        }
    }
    return filled;
}

namespace EngineSystemStatus {

std::string durationText(double seconds)
{
    if (!std::isfinite(seconds)) {
        return "1m";
    }
    // Whole minutes, rounded like a minute-resolution clock: partial minutes
    // are dropped.
    const auto totalMinutes = static_cast<std::int64_t>(std::max(seconds, 60.0) / 60.0);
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
