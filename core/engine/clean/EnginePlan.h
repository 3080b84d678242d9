#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/format/Hashing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexo {

// What a run does with one planned path: remove it, or leave it with a reason
// the user sees.
struct EnginePlanDecision {
    enum class Kind { remove, skip };

    Kind kind = Kind::remove;
    // Only for skip: the text shown to the user.
    std::string reason;

    static EnginePlanDecision remove() { return {}; }
    static EnginePlanDecision skip(std::string reason) { return { Kind::skip, std::move(reason) }; }

    bool isRemove() const { return kind == Kind::remove; }

    bool operator==(const EnginePlanDecision&) const = default;
};

// One planned path.
struct EnginePlanItem {
    std::string url; // the path to remove, in the engine's path form
    std::string rootPath; // the root within which the guard decides for this path
    std::int64_t byteCount = 0; // measured reclaimable size
    std::int64_t fileCount = 0;
    EnginePlanDecision decision;

    bool operator==(const EnginePlanItem&) const = default;
};

// What one run will do to one target.
struct EnginePlan {
    std::string targetID;
    std::string targetName;
    EngineTarget::Access access = EngineTarget::Access::user;
    // Nothing is to be removed; executing such a plan only reports.
    bool isDryRun = false;
    std::chrono::system_clock::time_point generatedAt;
    std::vector<EnginePlanItem> items; // in plan order

    // The items to remove, in plan order.
    std::vector<EnginePlanItem> removable() const;
    // The sum of byteCount over removable(); skipped items do not count.
    std::int64_t estimatedBytes() const;

    bool operator==(const EnginePlan&) const = default;
};

} // namespace vexo

template <>
struct std::hash<vexo::EnginePlanDecision> {
    std::size_t operator()(const vexo::EnginePlanDecision& decision) const noexcept
    {
        return vexo::hashValues(decision.kind, decision.reason);
    }
};

template <>
struct std::hash<vexo::EnginePlanItem> {
    std::size_t operator()(const vexo::EnginePlanItem& item) const noexcept
    {
        return vexo::hashValues(item.url, item.rootPath, item.byteCount, item.fileCount, item.decision);
    }
};
