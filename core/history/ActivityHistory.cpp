#include "core/history/ActivityHistory.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/format/ByteText.h"
#include "core/format/DateText.h"
#include "core/format/Hashing.h"

namespace vexo {

namespace {

using Json = nlohmann::json;

template <typename T> void put(Json& json, const char* key, const std::optional<T>& value)
{
    if (value) {
        json[key] = *value;
    }
}

// A missing key or null reads as absent; a value of another type is an error.
template <typename T> void take(const Json& json, const char* key, std::optional<T>& value)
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
    return text.value_or(std::string {});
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
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->startedAt > b->startedAt; });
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
        sessions.push_back(ActivityHistory::Session { entry->title, format::dateText(entry->startedAt),
            format::dateText(entry->endedAt), entry->itemCount, format::byteText(entry->byteCount), entry->byteCount,
            raw });
        for (const RemovedPath& path : entry->paths) {
            deletions.push_back(ActivityHistory::Deletion { format::dateText(path.timestamp), path.path,
                format::byteText(path.byteCount), entry->title, path.failed ? "failed" : "removed" });
        }
    }

    const std::string file = fileLocation(folder);
    return ActivityHistory { ActivityHistory::LogPaths { file, file }, limit, std::move(sessions),
        std::move(deletions) };
}

} // namespace ActivityStore

} // namespace vexo

std::size_t std::hash<vexo::ActivityHistory::LogPaths>::operator()(
    const vexo::ActivityHistory::LogPaths& logs) const noexcept
{
    return vexo::hashValues(logs.operations, logs.deletions);
}

std::size_t std::hash<vexo::ActivityHistory::Session>::operator()(
    const vexo::ActivityHistory::Session& session) const noexcept
{
    return vexo::hashValues(session.command, session.startedAt, session.endedAt, session.items, session.size,
        session.sizeBytes, session.raw);
}

std::size_t std::hash<vexo::ActivityHistory::Deletion>::operator()(
    const vexo::ActivityHistory::Deletion& deletion) const noexcept
{
    return vexo::hashValues(deletion.timestamp, deletion.path, deletion.size, deletion.command, deletion.raw);
}

std::size_t std::hash<vexo::ActivityHistory>::operator()(const vexo::ActivityHistory& history) const noexcept
{
    return vexo::hashValues(history.logs, history.limit, history.sessions, history.deletions);
}
