#include "core/history/ActivityHistory.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/format/ByteText.h"
#include "core/format/DateText.h"
#include "core/format/Hashing.h"
#include "core/format/JsonFields.h"

namespace vexo {

namespace {

using Json = nlohmann::json;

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
    putOptional(json, "operations", value.operations);
    putOptional(json, "deletions", value.deletions);
}

void from_json(const Json& json, ActivityHistory::LogPaths& value)
{
    getOptional(json, "operations", value.operations);
    getOptional(json, "deletions", value.deletions);
}

void to_json(Json& json, const ActivityHistory::Session& value)
{
    json = Json::object();
    putOptional(json, "command", value.command);
    putOptional(json, "started_at", value.startedAt);
    putOptional(json, "ended_at", value.endedAt);
    putOptional(json, "items", value.items);
    putOptional(json, "size", value.size);
    putOptional(json, "size_bytes", value.sizeBytes);
    putOptional(json, "raw", value.raw);
}

void from_json(const Json& json, ActivityHistory::Session& value)
{
    getOptional(json, "command", value.command);
    getOptional(json, "started_at", value.startedAt);
    getOptional(json, "ended_at", value.endedAt);
    getOptional(json, "items", value.items);
    getOptional(json, "size", value.size);
    getOptional(json, "size_bytes", value.sizeBytes);
    getOptional(json, "raw", value.raw);
}

void to_json(Json& json, const ActivityHistory::Deletion& value)
{
    json = Json::object();
    putOptional(json, "timestamp", value.timestamp);
    putOptional(json, "path", value.path);
    putOptional(json, "size", value.size);
    putOptional(json, "command", value.command);
    putOptional(json, "raw", value.raw);
}

void from_json(const Json& json, ActivityHistory::Deletion& value)
{
    getOptional(json, "timestamp", value.timestamp);
    getOptional(json, "path", value.path);
    getOptional(json, "size", value.size);
    getOptional(json, "command", value.command);
    getOptional(json, "raw", value.raw);
}

void to_json(Json& json, const ActivityHistory& value)
{
    json = Json::object();
    putOptional(json, "logs", value.logs);
    putOptional(json, "limit", value.limit);
    putOptional(json, "sessions", value.sessions);
    putOptional(json, "deletions", value.deletions);
}

void from_json(const Json& json, ActivityHistory& value)
{
    getOptional(json, "logs", value.logs);
    getOptional(json, "limit", value.limit);
    getOptional(json, "sessions", value.sessions);
    getOptional(json, "deletions", value.deletions);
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
            format::dateText(entry->endedAt), entry->itemCount, format::amountText(entry->byteCount), entry->byteCount,
            raw });
        for (const RemovedPath& path : entry->paths) {
            deletions.push_back(ActivityHistory::Deletion { format::dateText(path.timestamp), path.path,
                format::amountText(path.byteCount), entry->title, path.failed ? "failed" : "removed" });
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
