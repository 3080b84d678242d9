/*
 * Checks how a system status and a thermal state become a score out of 100 and one sentence of
 * reasons. Small builders fill in just the records a case needs and leave the rest unknown, then a
 * table of cases runs through healthAssessment, largely at the edges of its limits. A second test
 * supplies its own text lookup to show which parts of the sentence pass through it.
 */
#include "core/status/HealthAssessment.h"

#include <gtest/gtest.h>

namespace vexo::EngineSystemStatus {
namespace {

constexpr std::uint64_t gib = 1073741824ull;

// Sizes can be small plain numbers because the ratio decides: disk("/", 91, 100) is a volume with
// 9% free. Either size may be nullopt for a volume whose figures are unknown.
SystemStatus::Disk disk(std::string mount, std::optional<std::uint64_t> used, std::optional<std::uint64_t> total)
{
    SystemStatus::Disk entry;
    entry.mount = std::move(mount);
    entry.used = used;
    entry.total = total;
    return entry;
}

// The defaults give 16 GiB of memory and no swap in use, so passing one number tests the usage
// percentage alone. The swap limit, a quarter of memory, is then 4 GiB.
SystemStatus::Memory memory(std::optional<double> usedPercent, std::optional<std::uint64_t> swapUsed = 0,
    std::optional<std::uint64_t> total = 16 * gib)
{
    SystemStatus::Memory record;
    record.usedPercent = usedPercent;
    record.swapUsed = swapUsed;
    record.total = total;
    return record;
}

// A record left as nullopt is unknown and costs no points, which lets a case test one factor by
// itself.
SystemStatus statusWith(std::optional<std::vector<SystemStatus::Disk>> disks,
    std::optional<SystemStatus::Memory> memoryRecord = std::nullopt)
{
    SystemStatus status;
    status.disks = std::move(disks);
    status.memory = std::move(memoryRecord);
    return status;
}

// Works on its own copy of the status, so it can wrap statusWith to add processor load. A nullopt
// usage still sets a CPU record, unlike a status that has none.
SystemStatus withProcessor(SystemStatus status, std::optional<double> usage)
{
    SystemStatus::CPU cpu;
    cpu.usage = usage;
    status.cpu = cpu;
    return status;
}

TEST(HealthAssessmentTest, ScoresAndReasons)
{
    const std::string calm = "Nothing is under pressure right now.";
    struct Case {
        std::string title;
        SystemStatus status;
        std::optional<ThermalState> thermal;
        std::int64_t score;
        std::string message;
    };
    // Deductions from 100 add up: disk 25 below 10% free or 10 below 20%, memory 15 above 90% or 5
    // above 75%, swap 10, processor 10, heat 10 or 20. A value exactly on a limit gets the milder
    // result. Memory at 80% lowers the score to 95 but gives no reason, so the sentence stays
    // calm. The worst case is 100 - 25 - 15 - 10 - 10 - 20 = 20.
    const std::vector<Case> cases = {
        { "nothing known", SystemStatus {}, std::nullopt, 100, calm },
        { "calm machine", statusWith(std::vector { disk("/", 50, 100) }, memory(40)), ThermalState::nominal, 100,
            calm },
        { "disk 9% free", statusWith(std::vector { disk("/", 91, 100) }), std::nullopt, 75,
            "Worth noting: the startup disk is nearly full." },
        { "disk exactly 10% free", statusWith(std::vector { disk("/", 90, 100) }), std::nullopt, 90,
            "Worth noting: the startup disk is filling up." },
        { "disk exactly 20% free", statusWith(std::vector { disk("/", 80, 100) }), std::nullopt, 100, calm },
        { "disk without sizes", statusWith(std::vector { disk("/", std::nullopt, 100) }), std::nullopt, 100, calm },
        { "disk of size 0", statusWith(std::vector { disk("/", 0, 0) }), std::nullopt, 100, calm },
        { "no volume at /: first disk judged",
            statusWith(std::vector { disk("/data", 95, 100), disk("/home", 10, 100) }), std::nullopt, 75,
            "Worth noting: the startup disk is nearly full." },
        { "the volume at / is preferred", statusWith(std::vector { disk("/data", 95, 100), disk("/", 10, 100) }),
            std::nullopt, 100, calm },
        { "memory 90.5%", statusWith(std::nullopt, memory(90.5)), std::nullopt, 85,
            "Worth noting: memory is heavily used." },
        { "memory exactly 90%", statusWith(std::nullopt, memory(90)), std::nullopt, 95, calm },
        { "memory 80%", statusWith(std::nullopt, memory(80)), std::nullopt, 95, calm },
        { "memory exactly 75%", statusWith(std::nullopt, memory(75)), std::nullopt, 100, calm },
        { "swap exactly a quarter", statusWith(std::nullopt, memory(50, 4 * gib)), std::nullopt, 100, calm },
        { "swap one byte over a quarter", statusWith(std::nullopt, memory(50, 4 * gib + 1)), std::nullopt, 90,
            "Worth noting: the system is swapping a lot." },
        { "11 / 4 is 2: swap 2 is not over", statusWith(std::nullopt, memory(50, 2, 11)), std::nullopt, 100, calm },
        { "11 / 4 is 2: swap 3 is over", statusWith(std::nullopt, memory(50, 3, 11)), std::nullopt, 90,
            "Worth noting: the system is swapping a lot." },
        { "usage unknown skips swap", statusWith(std::nullopt, memory(std::nullopt, 64 * gib)), std::nullopt, 100,
            calm },
        { "swap without memory total", statusWith(std::nullopt, memory(50, 64 * gib, std::nullopt)), std::nullopt, 100,
            calm },
        { "fair is fine", SystemStatus {}, ThermalState::fair, 100, calm },
        { "serious", SystemStatus {}, ThermalState::serious, 90, "Worth noting: the machine is running warm." },
        { "critical", SystemStatus {}, ThermalState::critical, 80,
            "Worth noting: the machine is thermally throttled." },
        { "disk and swap", statusWith(std::vector { disk("/", 95, 100) }, memory(50, 8 * gib)), std::nullopt, 65,
            "Worth noting: the startup disk is nearly full, the system is swapping a lot." },
        { "processor 99%", withProcessor(SystemStatus {}, 99), std::nullopt, 90,
            "Worth noting: the processor is very busy." },
        { "processor 85.5%", withProcessor(SystemStatus {}, 85.5), std::nullopt, 90,
            "Worth noting: the processor is very busy." },
        { "processor exactly 85%", withProcessor(SystemStatus {}, 85), std::nullopt, 100, calm },
        { "processor load unknown", withProcessor(SystemStatus {}, std::nullopt), std::nullopt, 100, calm },
        { "calm disk and memory, busy processor",
            withProcessor(statusWith(std::vector { disk("/", 50, 100) }, memory(40)), 99), ThermalState::nominal, 90,
            "Worth noting: the processor is very busy." },
        { "worst case", withProcessor(statusWith(std::vector { disk("/", 99, 100) }, memory(95, 16 * gib)), 100),
            ThermalState::critical, 20,
            "Worth noting: the startup disk is nearly full, memory is heavily used, the system is swapping a lot, "
            "the processor is very busy, the machine is thermally throttled." },
    };
    for (const auto& testCase : cases) {
        const auto assessment = healthAssessment(testCase.status, testCase.thermal, StatusTexts {});
        // The title tells which row failed, since the rows share these lines, and EXPECT lets the
        // later rows still run.
        EXPECT_EQ(assessment.score, testCase.score) << testCase.title;
        EXPECT_EQ(assessment.message, testCase.message) << testCase.title;
    }
}

TEST(HealthAssessmentTest, IssuesSeparatorAndSentenceAreLookedUp)
{
    StatusTexts texts;
    texts.localized = [](std::string_view key, const std::vector<std::string>& arguments) {
        if (key == "Worth noting: %@.") {
            return "Bemerkenswert: " + arguments.at(0) + ".";
        }
        // The lambda declares no return type, so its branches must agree on one; a bare literal
        // here would not compile beside the std::string results.
        if (key == ", ") {
            return std::string("; ");
        }
        // Brackets mark a reason that went through the lookup; one that bypassed it would appear
        // without them.
        return "[" + std::string(key) + "]";
    };
    // 15% free disk and 95% memory give two reasons, so the separator is used as well.
    const auto status = statusWith(std::vector { disk("/", 85, 100) }, memory(95));
    EXPECT_EQ(healthAssessment(status, std::nullopt, texts).message,
        "Bemerkenswert: [the startup disk is filling up]; [memory is heavily used].");
    EXPECT_EQ(healthAssessment(SystemStatus {}, std::nullopt, texts).message, "Nothing is under pressure right now.")
        << "the calm sentence is not looked up";
}

} // namespace
} // namespace vexo::EngineSystemStatus
