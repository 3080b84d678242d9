#pragma once

#include "core/engine/guard/EngineGuard.h"

#include <QString>

#include <optional>

namespace vexo {

// The guard a run starts with, or why it may not start.
struct GuardResult {
    // Absent exactly when refusal is set.
    std::optional<EngineGuard> guard;
    // Names the protected-paths file that could not be read; a run or removal
    // shows it and does not start.
    QString refusal;

    bool hasGuard() const { return guard.has_value(); }
};

} // namespace vexo
