#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The texts a snapshot shows that depend on the user's language: byte counts,
// the sampling date, and the lookup of the status's own sentences by their
// English key with "%@" / "%d" placeholders filled in order. The caller hands
// in the program's formatting module. Without `byteText` or `dateText` the
// texts that need them stay absent; without `localized` the English text is
// used with its placeholders filled.
struct StatusTexts {
    std::function<std::string(std::uint64_t bytes)> byteText;
    std::function<std::string(std::chrono::system_clock::time_point date)> dateText;
    std::function<std::string(std::string_view key, const std::vector<std::string>& arguments)> localized;

    // The text for an English key, through `localized` when it is set.
    std::string text(std::string_view key, const std::vector<std::string>& arguments = {}) const;
};

namespace EngineSystemStatus {

// Uptime and battery time left: days, hours and minutes in abbreviated units
// ("1d 2h 5m"), at most three units, zero units left out, for at least 60
// seconds (a shorter span shows as "1m").
std::string durationText(double seconds);

} // namespace EngineSystemStatus

} // namespace vexo
