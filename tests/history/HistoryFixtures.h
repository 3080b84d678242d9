/*
 * Builds activity store records for tests from fixed times, sizes and arguments, while each record
 * gets its own random id.
 */
#pragma once

#include "core/history/ActivityStore.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vexo::test {

// A UTC moment on 1 May 2024.
inline std::chrono::system_clock::time_point may2024(int hour, int minute = 0, int second = 0)
{
    using namespace std::chrono;
    // Plain addition, so an hour of 25 gives 01:00 on 2 May.
    return sys_days { year { 2024 } / May / 1 } + hours { hour } + minutes { minute } + seconds { second };
}

inline ActivityStore::RemovedPath removedPath(const std::string& path, std::int64_t byteCount, bool failed = false)
{
    // The time stays 10:00 whatever the start of the entry that takes this path.
    return ActivityStore::RemovedPath { Uuid::random(), may2024(10), path, byteCount, failed };
}

inline ActivityStore::Entry historyEntry(const std::string& title, std::chrono::system_clock::time_point startedAt,
    std::vector<ActivityStore::RemovedPath> paths = {})
{
    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = title;
    entry.arguments = { "--target", "caches" };
    entry.startedAt = startedAt;
    entry.endedAt = startedAt + std::chrono::seconds { 42 };
    // Fixed, not the sum of the paths' byte counts.
    entry.byteCount = 123456;
    // Counted before the move below empties `paths`; failed paths count too.
    entry.itemCount = static_cast<std::int64_t>(paths.size());
    entry.paths = std::move(paths);
    return entry;
}

} // namespace vexo::test
