#include "app/model/CleanRunPolicy.h"

#include "app/model/Texts.h"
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

QString nothingToRunText(CleanRunKind kind)
{
    if (kind == CleanRunKind::emptyTrash)
        return translated("The Trash could not be found, so there was nothing to empty.");
    return QStringLiteral("Nothing is selected. Choose at least one kind of file under “What to clean”.");
}

bool isNothingToRunText(const QString& cleanError)
{
    return cleanError == nothingToRunText(CleanRunKind::preview)
        || cleanError == nothingToRunText(CleanRunKind::emptyTrash);
}

} // namespace vexo::CleanRunPolicy
