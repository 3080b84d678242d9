#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace vexo::format {

// Dates in reports, history and status: medium date style and short time
// style in the local time zone, e.g. "Dec 16, 2026 at 9:41 AM". This is the
// English (United States) form, which is also what the C/POSIX locale gets;
// no other locale's calendar texts are shipped.
std::string dateText(std::chrono::system_clock::time_point date);

// The same text for an already broken-down local time (lets tests pin the
// time zone without touching the process environment).
std::string dateText(const std::tm& localTime);

// The moment as ISO 8601 internet date-time in UTC with whole seconds and the
// suffix "Z", e.g. "2026-12-16T09:41:00Z" (the form of exported JSON).
std::string isoDateText(std::chrono::system_clock::time_point date);

// Reads the form `isoDateText` writes (and the same with fractional seconds or
// a numeric offset); absent when the text is not such a date.
std::optional<std::chrono::system_clock::time_point> parseIsoDate(const std::string& text);

} // namespace vexo::format
