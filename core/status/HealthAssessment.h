#pragma once

#include "core/platform/StatusSamplers.h"
#include "core/status/StatusTexts.h"
#include "core/status/SystemStatus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vexo::EngineSystemStatus {

struct HealthAssessment {
    // 0 to 100.
    std::int64_t score = 100;
    // One sentence that says why the score is not 100.
    std::string message;

    bool operator==(const HealthAssessment&) const = default;
};

// Judges the startup disk, memory, swap, the processor load and the thermal
// state (read by the caller at the moment of judging) of a status built so
// far. A load above 85 percent costs 10 points and is named.
HealthAssessment healthAssessment(
    const SystemStatus& status, std::optional<ThermalState> thermalState, const StatusTexts& texts);

} // namespace vexo::EngineSystemStatus
