#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/history/ActivityStore.h"

namespace vexo {

// What the History screen shows: past runs and the paths they handled, as
// display texts.
struct ActivityHistory {
    struct LogPaths {
        std::optional<std::string> operations;
        std::optional<std::string> deletions;

        bool operator==(const LogPaths&) const = default;
    };

    struct Session {
        std::optional<std::string> command;
        std::optional<std::string> startedAt;
        std::optional<std::string> endedAt;
        std::optional<std::int64_t> items;
        std::optional<std::string> size;
        std::optional<std::int64_t> sizeBytes;
        std::optional<std::string> raw;

        // Start times are shown to the minute, so two like runs started within
        // one minute share an id.
        std::string id() const;
        bool operator==(const Session&) const = default;
    };

    struct Deletion {
        std::optional<std::string> timestamp;
        std::optional<std::string> path;
        std::optional<std::string> size;
        std::optional<std::string> command;
        std::optional<std::string> raw;

        std::string id() const;
        bool operator==(const Deletion&) const = default;
    };

    std::optional<LogPaths> logs;
    std::optional<std::int64_t> limit;
    std::optional<std::vector<Session>> sessions;
    std::optional<std::vector<Deletion>> deletions;

    bool operator==(const ActivityHistory&) const = default;
};

// The records' JSON form: an absent field is left out, a missing key reads as
// absent. The program itself keeps them in memory only.
void to_json(nlohmann::json& json, const ActivityHistory::LogPaths& value);
void from_json(const nlohmann::json& json, ActivityHistory::LogPaths& value);
void to_json(nlohmann::json& json, const ActivityHistory::Session& value);
void from_json(const nlohmann::json& json, ActivityHistory::Session& value);
void to_json(nlohmann::json& json, const ActivityHistory::Deletion& value);
void from_json(const nlohmann::json& json, ActivityHistory::Deletion& value);
void to_json(nlohmann::json& json, const ActivityHistory& value);
void from_json(const nlohmann::json& json, ActivityHistory& value);

namespace ActivityStore {

// The newest `limit` runs (none when below 0) with their paths, newest
// first. `folder` holds the history file, which the log paths name.
ActivityHistory history(const std::vector<Entry>& from, std::int64_t limit, const std::string& folder);

} // namespace ActivityStore

} // namespace vexo

template <> struct std::hash<vexo::ActivityHistory::LogPaths> {
    std::size_t operator()(const vexo::ActivityHistory::LogPaths& logs) const noexcept;
};

template <> struct std::hash<vexo::ActivityHistory::Session> {
    std::size_t operator()(const vexo::ActivityHistory::Session& session) const noexcept;
};

template <> struct std::hash<vexo::ActivityHistory::Deletion> {
    std::size_t operator()(const vexo::ActivityHistory::Deletion& deletion) const noexcept;
};

template <> struct std::hash<vexo::ActivityHistory> {
    std::size_t operator()(const vexo::ActivityHistory& history) const noexcept;
};
