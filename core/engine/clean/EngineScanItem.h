#pragma once

#include "core/format/Hashing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vexo {

// One measured child of a target's root, a candidate for removal.
struct EngineScanItem {
    std::string url; // the child's path as listed (the root's path, "/", its name)
    std::string rootPath; // the root's normalised path
    std::int64_t byteCount = 0;
    std::int64_t fileCount = 0;
    bool isDirectory = false;
    std::optional<std::chrono::system_clock::time_point> modifiedAt;

    // Items are identified by their path.
    const std::string& id() const { return url; }

    bool operator==(const EngineScanItem&) const = default;
};

// A root or child the scan left alone, and why (shown to the user).
struct EngineScanSkip {
    std::string path;
    std::string reason;

    bool operator==(const EngineScanSkip&) const = default;
};

} // namespace vexo

template <> struct std::hash<vexo::EngineScanItem> {
    std::size_t operator()(const vexo::EngineScanItem& item) const noexcept
    {
        return vexo::hashValues(item.url, item.rootPath, item.byteCount, item.fileCount, item.isDirectory, item.modifiedAt);
    }
};

template <> struct std::hash<vexo::EngineScanSkip> {
    std::size_t operator()(const vexo::EngineScanSkip& skip) const noexcept
    {
        return vexo::hashValues(skip.path, skip.reason);
    }
};
