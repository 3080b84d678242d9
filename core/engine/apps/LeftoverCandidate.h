#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/guard/EngineGuard.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vexo {

// How sure a leftover rule is that a match belongs to the application.
// Ordered: likely < certain.
enum class LeftoverConfidence : int {
    likely = 0, // found by the application's name
    certain = 1, // found by the bundle identifier
};

// One file or folder that a leftover rule found for an application.
// Identified by its path.
struct LeftoverCandidate {
    std::string url; // the match as the rule built or listed it
    std::string ruleLabel;
    LeftoverConfidence confidence = LeftoverConfidence::likely;
    // user for places in the home folder, administrator for shared places.
    EngineTarget::Access access = EngineTarget::Access::user;
    std::int64_t byteCount = 0; // what removing it would free
    std::int64_t fileCount = 0; // regular files inside; 1 for a single file
    bool isDirectory = false;
    std::optional<std::chrono::system_clock::time_point> modifiedAt;
    // The guard's answer within the rule's folder.
    EngineGuard::Decision decision;

    const std::string& id() const { return url; }

    bool operator==(const LeftoverCandidate&) const = default;
};

} // namespace vexo

template <> struct std::hash<vexo::LeftoverCandidate> {
    std::size_t operator()(const vexo::LeftoverCandidate& candidate) const noexcept;
};
