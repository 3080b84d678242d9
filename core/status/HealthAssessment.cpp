/*
 * Judges a status snapshot and gives a score from 0 to 100 with a sentence naming the problems
 * found. The checks run in a fixed order of disk, memory, swap, processor and heat, each lowering
 * one shared score and adding to one shared list. The list is translated and joined at the end, so
 * the order of the checks is also the order in the sentence. A figure that is absent costs
 * nothing.
 */
#include "core/status/HealthAssessment.h"

#include <algorithm>
#include <vector>

namespace vexo::EngineSystemStatus {

namespace {

constexpr double busyProcessorPercent = 85;

// The disk mounted at "/", else the first one listed.
const SystemStatus::Disk* startupDisk(const SystemStatus& status)
{
    // The result points into the status, so it is valid only as long as the status lives and its
    // disks are unchanged.
    if (!status.disks || status.disks->empty()) {
        return nullptr;
    }
    const auto& disks = *status.disks;
    const auto root = std::find_if(disks.begin(), disks.end(), [](const auto& disk) { return disk.mount == "/"; });
    return root != disks.end() ? &*root : &disks.front();
}

} // namespace

HealthAssessment healthAssessment(
    const SystemStatus& status, std::optional<ThermalState> thermalState, const StatusTexts& texts)
{
    std::int64_t score = 100;
    std::vector<std::string> issues;

    // The total must be above zero because it is the divisor below.
    if (const auto* disk = startupDisk(status); disk && disk->used && disk->total && *disk->total > 0) {
        const double total = static_cast<double>(*disk->total);
        const double freeShare = (total - static_cast<double>(*disk->used)) / total * 100;
        if (freeShare < 10) {
            // Sets the score instead of lowering it, which works because this check comes first;
            // moved further down, it would wipe out earlier deductions. With 460 of 500 used, 8
            // percent is free and the score is 75.
            score = 75;
            issues.emplace_back("the startup disk is nearly full");
        } else if (freeShare < 20) {
            score = 90;
            issues.emplace_back("the startup disk is filling up");
        }
    }

    if (status.memory && status.memory->usedPercent) {
        const auto& memory = *status.memory;
        if (*memory.usedPercent > 90) {
            score -= 15;
            issues.emplace_back("memory is heavily used");
        } else if (*memory.usedPercent > 75) {
            score -= 5;
        }
        // Swap is judged apart from memory use, so both can count: at 16 GiB of memory, 5 GiB of
        // swap is above the quarter of 4 and costs 10 more points.
        if (memory.swapUsed && memory.total && *memory.total > 0 && *memory.swapUsed > *memory.total / 4) {
            score -= 10;
            issues.emplace_back("the system is swapping a lot");
        }
    }

    // A processor kept busy is pressure as much as full memory is; above the
    // share at which the Overview's CPU tile turns orange.
    if (status.cpu && status.cpu->usage && *status.cpu->usage > busyProcessorPercent) {
        score -= 10;
        issues.emplace_back("the processor is very busy");
    }

    // An absent state equals neither value and costs nothing.
    if (thermalState == ThermalState::serious) {
        score -= 10;
        issues.emplace_back("the machine is running warm");
    } else if (thermalState == ThermalState::critical) {
        score -= 20;
        issues.emplace_back("the machine is thermally throttled");
    }

    HealthAssessment assessment;
    assessment.score = std::clamp<std::int64_t>(score, 0, 100);
    if (issues.empty()) {
        assessment.message = "Nothing is under pressure right now.";
        return assessment;
    }
    std::string joined;
    const std::string separator = texts.text(", ");
    for (std::size_t index = 0; index < issues.size(); ++index) {
        if (index > 0) {
            joined += separator;
        }
        joined += texts.text(issues[index]);
    }
    assessment.message = texts.text("Worth noting: %@.", { joined });
    return assessment;
}

} // namespace vexo::EngineSystemStatus
