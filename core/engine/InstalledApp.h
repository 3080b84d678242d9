#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vexo {

// One application bundle found on disk.
struct InstalledApp {
    // The bundle identifier when the bundle has a usable one, else the
    // bundle's normalised path. Two copies of one application share it.
    std::string id;
    std::string url; // the bundle's path as the folder listing gave it
    std::string name; // display name
    std::optional<std::string> bundleID;
    std::optional<std::string> version; // "CFBundleShortVersionString"
    std::int64_t byteCount = 0; // size on disk, every file counted in full
    bool isSystemOwned = false; // inside the system's own application folder
    std::optional<std::chrono::system_clock::time_point> lastUsedAt;

    bool operator==(const InstalledApp&) const = default;
};

} // namespace vexo

template <> struct std::hash<vexo::InstalledApp> {
    std::size_t operator()(const vexo::InstalledApp& app) const noexcept;
};
