#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/format/Uuid.h"
#include "core/platform/FileLock.h"

namespace vexo {

// The activity history file, "history.json" in the support folder: one entry
// per cleanup, preview, Trash emptying and application removal. Every
// function takes the folder that holds the file.
namespace ActivityStore {

struct RemovedPath {
    Uuid id;
    std::chrono::system_clock::time_point timestamp;
    std::string path;
    std::int64_t byteCount = 0;
    bool failed = false;

    bool operator==(const RemovedPath&) const = default;
};

struct Entry {
    Uuid id;
    std::string title;
    std::vector<std::string> arguments;
    std::chrono::system_clock::time_point startedAt;
    std::chrono::system_clock::time_point endedAt;
    bool wasDryRun = false;
    bool wasCancelled = false;
    std::int64_t byteCount = 0;
    std::int64_t itemCount = 0;
    std::int64_t failures = 0;
    std::vector<RemovedPath> paths;
    std::int64_t omittedPathCount = 0;

    bool operator==(const Entry&) const = default;
};

inline constexpr std::size_t maximumEntries = 400;
inline constexpr std::size_t maximumPaths = 1000;
inline constexpr const char* fileName = "history.json";

// The file inside `folder`.
std::string fileLocation(const std::string& folder);

// Adds one entry (trimmed) under the lock (the process's, then the file's
// FileLock, which other processes take too), keeping the newest 400. The
// stored elements are kept byte for byte, those this version cannot decode
// included. True when the file was written. Writes nothing and returns false when the existing
// file cannot be read or is no regular file (a FIFO or a folder in its place is
// refused, never waited on), or cannot be moved aside after failing to decode, so a
// history that is still on disk is never replaced by a new one, and when the
// file's lock is not had within `wait`. `now` names a moved-aside file.
bool append(const Entry& entry, const std::string& folder,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
    std::chrono::milliseconds wait = FileLock::workerWait);

// Reads the entries under the lock; empty when there is no file, it cannot
// be read or it is no regular file. A file that is no JSON list is moved aside; an element that does
// not decode is passed over (and stays in the file).
std::vector<Entry> load(
    const std::string& folder, std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// The raw read and write; call them only while holding `lock()`.
std::vector<Entry> unlockedLoad(
    const std::string& folder, std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
bool unlockedSave(const std::vector<Entry>& entries, const std::string& folder);

// Keeps at most 1000 paths: failed ones first, then the largest.
Entry trimmed(Entry entry);

// The one process-wide lock around every whole load or append. Never hold
// another lock together with it.
std::mutex& lock();

} // namespace ActivityStore

} // namespace vexo

template <> struct std::hash<vexo::ActivityStore::RemovedPath> {
    std::size_t operator()(const vexo::ActivityStore::RemovedPath& path) const noexcept;
};

template <> struct std::hash<vexo::ActivityStore::Entry> {
    std::size_t operator()(const vexo::ActivityStore::Entry& entry) const noexcept;
};
