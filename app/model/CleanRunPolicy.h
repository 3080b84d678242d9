#pragma once

#include "app/model/CleanRunKind.h"
#include "core/engine/catalog/EngineTarget.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vexo {

// Which targets a clean-flow run covers, or that there is nothing to run.
struct CleanRunDecision {
    enum class Kind { run, nothingToRun };

    Kind kind = Kind::nothingToRun;
    // Only for run: the targets in the order given.
    std::vector<EngineTarget> targets;

    static CleanRunDecision run(std::vector<EngineTarget> targets) { return { Kind::run, std::move(targets) }; }
    static CleanRunDecision nothingToRun() { return {}; }

    bool operator==(const CleanRunDecision&) const = default;
};

// Pure decisions over the catalog; any thread.
namespace CleanRunPolicy {

// The catalog's "trash" target (user targets searched first, then the
// administrator targets); absent when the catalog has none.
const std::optional<EngineTarget>& trashTarget();

// The Trash run takes the Trash target whatever is selected; the other kinds
// take the selection as it is, and nothing when it is empty.
CleanRunDecision decide(CleanRunKind kind, const std::vector<EngineTarget>& selectedTargets);

// The clean error of a kind with nothing to run: "The Trash could not be
// found, so there was nothing to empty." looked up for the Trash, else
// "Nothing is selected. Choose at least one kind of file under “What to
// clean”." as it stands (the screens' target picker has that heading).
QString nothingToRunText(CleanRunKind kind);
// Whether a clean error is one of those: the request was refused before any
// run began, so nothing ran.
bool isNothingToRunText(const QString& cleanError);

} // namespace CleanRunPolicy

} // namespace vexo
