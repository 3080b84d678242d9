#include "core/history/ActivityHistory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace vexo {

namespace {

using Json = nlohmann::json;

// Medium date and short time ("Jan 5, 2024 at 9:07 AM") in local time.
std::string dateText(std::chrono::system_clock::time_point time)
{
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%s %d, %d at %d:%02d %s", months[static_cast<std::size_t>(local.tm_mon)],
                  local.tm_mday, local.tm_year + 1900, hour12, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    return buffer.data();
}

std::string grouped(long long value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// File-style byte text: 1 KB = 1000 bytes, units up to TB, fraction digits by
// unit (KB none, MB one, GB and TB two) without trailing zeros; "0" below 1.
std::string byteText(std::int64_t bytes)
{
    if (bytes < 1) {
        return "0";
    }
    if (bytes < 1000) {
        return grouped(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    static constexpr std::array<const char*, 4> units{"KB", "MB", "GB", "TB"};
    static constexpr std::array<int, 4> fractionDigits{0, 1, 2, 2};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    for (;;) {
        const double scale = std::pow(10.0, fractionDigits[unit]);
        const double rounded = std::round(value * scale) / scale;
        if (rounded < 1000.0 || unit + 1 == units.size()) {
            value = rounded;
            break;
        }
        value /= 1000.0;
        ++unit;
    }
    const auto whole = static_cast<long long>(value);
    std::string text = grouped(whole);
    const auto fraction = static_cast<long long>(std::llround((value - static_cast<double>(whole))
                                                             * std::pow(10.0, fractionDigits[unit])));
    if (fraction > 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, static_cast<std::size_t>(fractionDigits[unit]) - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text + " " + units[unit];
}

template <typename T>
void put(Json& json, const char* key, const std::optional<T>& value)
{
    if (value) {
        json[key] = *value;
    }
}

// A missing key or null reads as absent; a value of another type is an error.
template <typename T>
void take(const Json& json, const char* key, std::optional<T>& value)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        value.reset();
    } else {
        value = found->template get<T>();
    }
}

std::string part(const std::optional<std::string>& text)
{
    return text.value_or(std::string{});
}

} // namespace

std::string ActivityHistory::Session::id() const
{
    return part(command) + "-" + part(startedAt) + "-" + part(raw);
}

std::string ActivityHistory::Deletion::id() const
{
    return part(path) + "-" + part(timestamp);
}

void to_json(Json& json, const ActivityHistory::LogPaths& value)
{
    json = Json::object();
    put(json, "operations", value.operations);
    put(json, "deletions", value.deletions);
}

void from_json(const Json& json, ActivityHistory::LogPaths& value)
{
    take(json, "operations", value.operations);
    take(json, "deletions", value.deletions);
}

void to_json(Json& json, const ActivityHistory::Session& value)
{
    json = Json::object();
    put(json, "command", value.command);
    put(json, "started_at", value.startedAt);
    put(json, "ended_at", value.endedAt);
    put(json, "items", value.items);
    put(json, "size", value.size);
    put(json, "size_bytes", value.sizeBytes);
    put(json, "raw", value.raw);
}

void from_json(const Json& json, ActivityHistory::Session& value)
{
    take(json, "command", value.command);
    take(json, "started_at", value.startedAt);
    take(json, "ended_at", value.endedAt);
    take(json, "items", value.items);
    take(json, "size", value.size);
    take(json, "size_bytes", value.sizeBytes);
    take(json, "raw", value.raw);
}

void to_json(Json& json, const ActivityHistory::Deletion& value)
{
    json = Json::object();
    put(json, "timestamp", value.timestamp);
    put(json, "path", value.path);
    put(json, "size", value.size);
    put(json, "command", value.command);
    put(json, "raw", value.raw);
}

void from_json(const Json& json, ActivityHistory::Deletion& value)
{
    take(json, "timestamp", value.timestamp);
    take(json, "path", value.path);
    take(json, "size", value.size);
    take(json, "command", value.command);
    take(json, "raw", value.raw);
}

void to_json(Json& json, const ActivityHistory& value)
{
    json = Json::object();
    put(json, "logs", value.logs);
    put(json, "limit", value.limit);
    put(json, "sessions", value.sessions);
    put(json, "deletions", value.deletions);
}

void from_json(const Json& json, ActivityHistory& value)
{
    take(json, "logs", value.logs);
    take(json, "limit", value.limit);
    take(json, "sessions", value.sessions);
    take(json, "deletions", value.deletions);
}

namespace ActivityStore {

ActivityHistory history(const std::vector<Entry>& from, std::int64_t limit, const std::string& folder)
{
    std::vector<const Entry*> sorted;
    sorted.reserve(from.size());
    for (const Entry& entry : from) {
        sorted.push_back(&entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry* a, const Entry* b) { return a->startedAt > b->startedAt; });
    const auto count = std::min<std::size_t>(sorted.size(), limit < 0 ? 0 : static_cast<std::size_t>(limit));
    sorted.resize(count);

    std::vector<ActivityHistory::Session> sessions;
    std::vector<ActivityHistory::Deletion> deletions;
    sessions.reserve(count);
    for (const Entry* entry : sorted) {
        std::string raw;
        for (std::size_t i = 0; i < entry->arguments.size(); ++i) {
            raw += (i == 0 ? "" : " ") + entry->arguments[i];
        }
        if (entry->wasDryRun) {
            raw += " (preview)";
        }
        if (entry->wasCancelled) {
            raw += " (cancelled)";
        }
        if (entry->failures > 0) {
            raw += " (" + std::to_string(entry->failures) + " failed)";
        }
        sessions.push_back(ActivityHistory::Session{entry->title, dateText(entry->startedAt),
                                                    dateText(entry->endedAt), entry->itemCount,
                                                    byteText(entry->byteCount), entry->byteCount, raw});
        for (const RemovedPath& path : entry->paths) {
            deletions.push_back(ActivityHistory::Deletion{dateText(path.timestamp), path.path,
                                                          byteText(path.byteCount), entry->title,
                                                          path.failed ? "failed" : "removed"});
        }
    }

    const std::string file = fileLocation(folder);
    return ActivityHistory{ActivityHistory::LogPaths{file, file}, limit, std::move(sessions), std::move(deletions)};
}

} // namespace ActivityStore

} // namespace vexo
