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
// the sampling date, and the status's own sentences looked up by their English
// key with their placeholders filled in order. An empty function means the
// program's formatting module; tests set their own to pin the wording.
struct StatusTexts {
    std::function<std::string(std::uint64_t bytes)> byteText;
    std::function<std::string(std::chrono::system_clock::time_point date)> dateText;
    std::function<std::string(std::string_view key, const std::vector<std::string>& arguments)> localized;

    std::string bytes(std::uint64_t count) const;
    std::string date(std::chrono::system_clock::time_point moment) const;
    std::string text(std::string_view key, const std::vector<std::string>& arguments = {}) const;
};

namespace EngineSystemStatus {

// Uptime and battery time left: days, hours and minutes in abbreviated units
// ("1d 2h 5m"), at most three units, zero units left out, for at least 60
// seconds (a shorter span shows as "1m").
std::string durationText(double seconds);

} // namespace EngineSystemStatus

} // namespace vexo
