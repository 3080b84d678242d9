#pragma once

#include "core/status/StatusTexts.h"
#include "core/status/SystemStatus.h"

#include <cstdint>
#include <vector>

namespace vexo::EngineSystemStatus {

// A process at or above this share of one core gets the processor notice.
inline constexpr double alertCPUPercent = 90;
// A process holding at least this much resident memory (4 GiB) gets the memory notice.
inline constexpr std::uint64_t alertMemoryBytes = 4294967296ull;

// At most three notices, in the order of `samples` (busiest first), about
// processes that use close to a full core or hold much memory. The program's
// own process (`ownPID`) never gets one.
std::vector<SystemStatus::ProcessAlert> processAlerts(
    const std::vector<SystemStatus::ProcessSample>& samples, std::int64_t ownPID, const StatusTexts& texts);

} // namespace vexo::EngineSystemStatus
