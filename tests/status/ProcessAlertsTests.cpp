/*
 * Passes hand-built process samples through processAlerts and checks which ones raise an alert,
 * with what wording and in what order. Each call also takes the program's own process id, whose
 * sample must stay silent, and a StatusTexts that supplies byte formatting and word lookup. Most
 * calls use a plain byte formatter, so the expected messages can be written out exactly; one call
 * uses the defaults.
 */
#include "core/status/ProcessAlerts.h"

#include <gtest/gtest.h>

namespace vexo::EngineSystemStatus {
namespace {

// Differs from the other pids used here, so a silent sample is silent because of its numbers
// unless it carries this id.
constexpr std::int64_t ownPID = 4242;

StatusTexts testTexts()
{
    StatusTexts texts;
    texts.byteText = [](std::uint64_t bytes) { return std::to_string(bytes) + " B"; };
    return texts;
}

SystemStatus::ProcessSample sample(std::optional<std::int64_t> pid, std::optional<std::string> name,
    std::optional<double> cpu, std::optional<std::uint64_t> bytes)
{
    SystemStatus::ProcessSample process;
    process.pid = pid;
    process.name = std::move(name);
    process.cpu = cpu;
    process.memoryBytes = bytes;
    return process;
}

TEST(ProcessAlertsTest, ThresholdsAndMessages)
{
    struct Case {
        SystemStatus::ProcessSample process;
        std::optional<std::string> message; // absent: no alert
    };
    // Both limits are tried from each side: 90.0 percent alerts and 89.99 does not, 4294967296
    // bytes (4 GiB) alerts and one byte less does not. A process over both limits gets one alert,
    // about the CPU. An absent name reads "Process", while an empty one is kept and leaves the
    // message starting with a space.
    const std::vector<Case> cases = {
        { sample(1, "make", 90.0, 0), "make is using close to a full CPU core." },
        { sample(1, "make", 89.99, 0), std::nullopt },
        { sample(1, "make", 250.0, 8589934592ull), "make is using close to a full CPU core." },
        { sample(2, "db", 0.0, 4294967296ull), "db is holding 4294967296 B." },
        { sample(2, "db", 1.0, 4294967295ull), std::nullopt },
        { sample(3, std::nullopt, 95.0, std::nullopt), "Process is using close to a full CPU core." },
        { sample(3, "", std::nullopt, 5000000000ull), " is holding 5000000000 B." },
        { sample(std::nullopt, "nameless", 99.0, 0), "nameless is using close to a full CPU core." },
        { sample(ownPID, "vexo", 400.0, 8589934592ull), std::nullopt },
        { sample(5, "idle", std::nullopt, std::nullopt), std::nullopt },
    };
    for (const auto& testCase : cases) {
        const auto alerts = processAlerts({ testCase.process }, ownPID, testTexts());
        if (!testCase.message) {
            EXPECT_TRUE(alerts.empty()) << testCase.process.name.value_or("(none)");
            continue;
        }
        // Stops the test here if the count is off, since the lines below index element 0.
        ASSERT_EQ(alerts.size(), 1u) << *testCase.message;
        EXPECT_EQ(alerts[0].message, testCase.message);
        EXPECT_EQ(alerts[0].pid, testCase.process.pid);
        EXPECT_EQ(alerts[0].name, testCase.process.name) << "the sampled name unchanged, absent stays absent";
        EXPECT_EQ(alerts[0].cpu, testCase.process.cpu);
        EXPECT_EQ(alerts[0].duration, std::nullopt);
    }
}

TEST(ProcessAlertsTest, KeepsTheFirstThreeInSampleOrder)
{
    // The own process and the quiet one use up no place, so "c", fifth in the list, becomes the
    // third alert. "d" and "big" would qualify but come after the limit of three is reached.
    const std::vector<SystemStatus::ProcessSample> busiestFirst = {
        sample(ownPID, "vexo", 300.0, 0),
        sample(10, "a", 180.0, 0),
        sample(11, "b", 120.0, 0),
        sample(12, "quiet", 5.0, 0),
        sample(13, "c", 95.0, 0),
        sample(14, "d", 91.0, 0),
        sample(15, "big", 0.0, 17179869184ull),
    };
    const auto alerts = processAlerts(busiestFirst, ownPID, testTexts());
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].name, "a");
    EXPECT_EQ(alerts[1].name, "b");
    EXPECT_EQ(alerts[2].name, "c");
    EXPECT_TRUE(processAlerts({}, ownPID, testTexts()).empty());
}

TEST(ProcessAlertsTest, MessagesGoThroughTheLookup)
{
    // By default the program's own byte text and lookup.
    const auto plain = processAlerts({ sample(2, "db", 0.0, 4294967296ull) }, ownPID, StatusTexts {});
    ASSERT_EQ(plain.size(), 1u);
    // Decimal units: 4294967296 / 1000000000 gives 4.29, not the 4 of binary units.
    EXPECT_EQ(plain[0].message, "db is holding 4.29 GB.");

    auto texts = testTexts();
    texts.localized = [](std::string_view key, const std::vector<std::string>& arguments) {
        if (key == "%@ is holding %@.") {
            return arguments.at(0) + " belegt " + arguments.at(1) + ".";
        }
        return key == "Process" ? std::string("Prozess") : std::string(key);
    };
    const auto alerts = processAlerts({ sample(1, std::nullopt, 0.0, 4294967296ull) }, ownPID, texts);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "Prozess belegt 4294967296 B.");
}

} // namespace
} // namespace vexo::EngineSystemStatus
