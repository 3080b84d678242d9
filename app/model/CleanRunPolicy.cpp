#include "app/model/CleanRunPolicy.h"

#include "core/engine/catalog/EngineCatalog.h"

namespace vexo::CleanRunPolicy {

const std::optional<EngineTarget>& trashTarget()
{
    // The catalog never changes, so the search runs once.
    static const std::optional<EngineTarget> found = []() -> std::optional<EngineTarget> {
        for (const auto* targets : { &EngineCatalog::userTargets(), &EngineCatalog::administratorTargets() }) {
            for (const EngineTarget& target : *targets) {
                if (target.id == "trash")
                    return target;
            }
        }
        return std::nullopt;
    }();
    return found;
}

CleanRunDecision decide(CleanRunKind kind, const std::vector<EngineTarget>& selectedTargets)
{
    if (kind == CleanRunKind::emptyTrash) {
        if (const auto& trash = trashTarget())
            return CleanRunDecision::run({ *trash });
        return CleanRunDecision::nothingToRun();
    }
    if (selectedTargets.empty())
        return CleanRunDecision::nothingToRun();
    return CleanRunDecision::run(selectedTargets);
}

} // namespace vexo::CleanRunPolicy
