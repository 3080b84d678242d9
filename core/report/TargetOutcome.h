#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/engine/clean/EngineScanResult.h"

#include <optional>

namespace vexo {

// One target's run: what its scan found, the plan built from it and, when a
// removal ran, what the removal did. The clean worker hands one per target to
// the finishing of the run and to the report mapping.
struct TargetOutcome {
    EngineTarget target;
    EngineScanResult scan;
    EnginePlan plan;
    // Absent in a preview, and for an administrator target whose step
    // returned no report.
    std::optional<EngineCleanReport> report;
};

} // namespace vexo
