/*
 * Picks the processes worth a notice from samples that are already sorted, and words one notice
 * for each. It walks the list once and stops when enough are found, so the order of the input
 * decides who is named when more would qualify.
 */
#include "core/status/ProcessAlerts.h"

namespace vexo::EngineSystemStatus {

std::vector<SystemStatus::ProcessAlert> processAlerts(
    const std::vector<SystemStatus::ProcessSample>& samples, std::int64_t ownPID, const StatusTexts& texts)
{
    constexpr std::size_t maximumAlerts = 3;
    std::vector<SystemStatus::ProcessAlert> alerts;
    for (const auto& sample : samples) {
        if (alerts.size() == maximumAlerts) {
            break;
        }
        // A sample without a pid cannot be recognised as the own process and is judged like the
        // others.
        if (sample.pid && *sample.pid == ownPID) {
            continue;
        }
        // An absent figure counts as zero and so cannot reach its limit.
        const double share = sample.cpu.value_or(0);
        const std::uint64_t bytes = sample.memoryBytes.value_or(0);
        // Passed over only when both figures are below their limits: 20 percent with 5 GiB still
        // gets a notice.
        if (share < alertCPUPercent && bytes < alertMemoryBytes) {
            continue;
        }
        SystemStatus::ProcessAlert alert;
        alert.pid = sample.pid;
        alert.name = sample.name;
        alert.cpu = sample.cpu;
        const std::string name = sample.name ? *sample.name : texts.text("Process");
        if (share >= alertCPUPercent) {
            // Over both limits only the processor notice is given.
            alert.message = texts.text("%@ is using close to a full CPU core.", { name });
        } else {
            alert.message = texts.text("%@ is holding %@.", { name, texts.bytes(bytes) });
        }
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

} // namespace vexo::EngineSystemStatus
