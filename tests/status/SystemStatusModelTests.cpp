/*
 * Checks the snapshot record as a value: its JSON form, its key names, the identities of its
 * parts, and its equality and hashing. One filled-in sample is encoded, decoded and compared with
 * itself, and small single-purpose records cover the edge cases. Throughout, an absent field
 * differs from a present one: encoding leaves it out, and comparison and hashing tell it apart
 * even from an empty list.
 */
#include "core/status/SystemStatus.h"
#include "core/status/SystemStatusCoding.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vexo {
namespace {

// Each call builds a new, equal value. Some fields, such as gpu, trashApprox and the CPU's
// coreCount, stay unset on purpose, because tests below check that their keys are missing from the
// JSON. The braced records are filled by position, with {} for an absent field, so they depend on
// the order in which the struct declares its members.
SystemStatus sampleStatus()
{
    SystemStatus status;
    status.collectedAt = "Dec 16, 2026 at 9:41 AM";
    status.host = "workstation";
    status.platform = "Linux 6.1.0";
    status.uptime = "2d 3h";
    status.uptimeSeconds = 183600;
    status.procs = 312;
    status.hardware = SystemStatus::Hardware { "ThinkPad", "Intel Core i7", "16 GB", "512 GB", "Linux 6.1.0", {} };
    status.healthScore = 90;
    status.healthScoreMessage = "Worth noting: the startup disk is filling up.";
    SystemStatus::CPU cpu;
    cpu.usage = 12.5;
    cpu.perCore = std::vector<double> { 10, 15 };
    cpu.perCoreEstimated = false;
    cpu.load1 = 0.5;
    cpu.logicalCPU = 2;
    status.cpu = cpu;
    status.memory = SystemStatus::Memory { 8, 16, 8, 50.0, 0, 0, 4, "Normal" };
    status.disks = std::vector<SystemStatus::Disk> { { "/", "/", 400, 500, 80.0, "ext4", false, {}, 0 } };
    status.trashSize = 4096;
    status.network = std::vector<SystemStatus::NetworkInterface> { { "eth0", 0.25, 0.5, "192.168.1.2" } };
    status.batteries = std::vector<SystemStatus::Battery> { { 85.0, "Charging", {}, "Good", 12, {} } };
    status.sensors = std::vector<SystemStatus::Sensor> { { "Thermal state", {}, {}, "Nominal" } };
    status.topProcesses = std::vector<SystemStatus::ProcessSample> {
        { 42, 1, "make", {}, 95.0, 1.5, 1000 },
        { 43, 1, "bash", {}, 0.0, 0.1, 100 },
    };
    status.zombieCount = 0;
    status.processAlerts = std::vector<SystemStatus::ProcessAlert> {
        { 42, "make", 95.0, {}, "make is using close to a full CPU core." },
    };
    status.processStale = false;
    status.processCollectedAt = status.collectedAt;
    return status;
}

TEST(SystemStatusModelTest, EmptyRecordsEncodeToEmptyObjectsAndBack)
{
    // Absent fields are left out entirely, not written as null.
    EXPECT_EQ(encodeStatusRecord(SystemStatus {}), nlohmann::json::object());
    EXPECT_EQ(encodeStatusRecord(SystemStatus::Disk {}), nlohmann::json::object());
    // Decoding returns an optional, and a refused decode would not equal the plain value on the
    // right, so success and content are checked together.
    EXPECT_EQ(decodeStatusRecord<SystemStatus>(nlohmann::json::object()), SystemStatus {});
    EXPECT_EQ(decodeStatusRecord<SystemStatus::Thermal>(nlohmann::json::object()), SystemStatus::Thermal {});
}

TEST(SystemStatusModelTest, EncodesPresentFieldsUnderSnakeCaseKeysAndDecodesBack)
{
    const auto status = sampleStatus();
    const auto json = encodeStatusRecord(status);
    // The key is shortened to "msg", so it cannot be derived from the member name by a simple
    // rule.
    EXPECT_EQ(json.at("health_score_msg"), "Worth noting: the startup disk is filling up.");
    EXPECT_EQ(json.at("uptime_seconds"), 183600);
    EXPECT_EQ(json.at("cpu").at("per_core_estimated"), false);
    EXPECT_EQ(json.at("cpu").at("logical_cpu"), 2);
    EXPECT_FALSE(json.at("cpu").contains("core_count"));
    EXPECT_EQ(json.at("network").at(0).at("rx_rate_mbs"), 0.25);
    EXPECT_EQ(json.at("top_processes").at(0).at("memory_bytes"), 1000);
    EXPECT_EQ(json.at("hardware").at("total_ram"), "16 GB");
    EXPECT_FALSE(json.contains("gpu"));
    EXPECT_FALSE(json.contains("trash_approx"));

    EXPECT_EQ(decodeStatusRecord<SystemStatus>(json), status);
    // Going through text makes the parser choose the number types anew, which would expose a
    // decoder that relies on the types the encoder stored.
    EXPECT_EQ(decodeStatusRecord<SystemStatus>(nlohmann::json::parse(json.dump())), status);
}

TEST(SystemStatusModelTest, DecodingReadsNullAsAbsentAndRefusesWrongTypes)
{
    // The null is accepted for host and leaves the field absent, without stopping procs from being
    // read.
    const auto decoded = decodeStatusRecord<SystemStatus>(nlohmann::json { { "host", nullptr }, { "procs", 3 } });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->host, std::nullopt);
    EXPECT_EQ(decoded->procs, 3u);

    // One wrong value refuses the whole record, however deep it sits: a negative or fractional
    // count, a number for a text, a single bad list element inside cpu, a text for a flag inside
    // disks. The last entry is an array where an object is needed.
    const std::vector<nlohmann::json> wrong = {
        { { "procs", -1 } },
        { { "procs", 1.5 } },
        { { "host", 7 } },
        { { "cpu", { { "per_core", { 1.0, "x" } } } } },
        { { "disks", { { { "external", "yes" } } } } },
        nlohmann::json::array(),
    };
    for (const auto& json : wrong) {
        EXPECT_EQ(decodeStatusRecord<SystemStatus>(json), std::nullopt) << json.dump();
    }
}

TEST(SystemStatusModelTest, KeyTextsRoundTripAndUnknownTextsGiveNone)
{
    EXPECT_EQ(keyText(SystemStatus::CodingKeys::healthScoreMessage), "health_score_msg");
    EXPECT_EQ(keyText(SystemStatus::CodingKeys::processCollectedAt), "process_collected_at");
    EXPECT_EQ(keyText(SystemStatus::CPU::CodingKeys::eCoreCount), "e_core_count");
    EXPECT_EQ(keyText(SystemStatus::NetworkInterface::CodingKeys::txRateMBs), "tx_rate_mbs");
    EXPECT_EQ(keyText(SystemStatus::Thermal::CodingKeys::batteryPower), "battery_power");
    EXPECT_EQ(keyText(SystemStatus::ProcessSample::CodingKeys::memoryBytes), "memory_bytes");
    EXPECT_EQ(codingKey<SystemStatus::Memory::CodingKeys>("swap_used"), SystemStatus::Memory::CodingKeys::swapUsed);
    EXPECT_EQ(codingKey<SystemStatus::CodingKeys>("top_processes"), SystemStatus::CodingKeys::topProcesses);
    // The lookup takes the JSON spelling; the member's own spelling is unknown to it.
    EXPECT_EQ(codingKey<SystemStatus::CodingKeys>("topProcesses"), std::nullopt);
    EXPECT_EQ(codingKey<SystemStatus::Disk::CodingKeys>(""), std::nullopt);
}

TEST(SystemStatusModelTest, IdentitiesFollowTheirFallbacks)
{
    SystemStatus::Disk anonymous;
    // With neither mount nor device there is nothing stable to use, so two calls on the same
    // object differ. Such an id cannot be stored and used to find the disk again.
    EXPECT_NE(anonymous.id(), anonymous.id()) << "a new random identity each time";
    // The length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(anonymous.id().size(), 36u);
    SystemStatus::Disk byDevice;
    byDevice.device = "Data";
    EXPECT_EQ(byDevice.id(), "Data");
    // The mount takes precedence once both are set.
    byDevice.mount = "/data";
    EXPECT_EQ(byDevice.id(), "/data");
    EXPECT_EQ(byDevice.id(), byDevice.id());

    SystemStatus::NetworkInterface unnamed;
    EXPECT_NE(unnamed.id(), unnamed.id());

    // Missing parts have fixed replacements, "battery" for the status and 0.0 for the charge, so
    // unlike a disk's this identity is repeatable. The charge is written with a decimal even when
    // whole, as in "Charging-85.0".
    EXPECT_EQ(SystemStatus::Battery {}.id(), "battery-0.0");
    SystemStatus::Battery charging;
    charging.status = "Charging";
    charging.percent = 85;
    EXPECT_EQ(charging.id(), "Charging-85.0");
    charging.percent = 85.5;
    EXPECT_EQ(charging.id(), "Charging-85.5");

    SystemStatus::Sensor thermal;
    thermal.label = "Thermal state";
    EXPECT_EQ(thermal.id(), "Thermal state-0.0");

    // A missing pid counts as 0, so samples without one share this identity. An alert joins pid
    // and name with a hyphen and keeps the hyphen when the name is absent.
    EXPECT_EQ(SystemStatus::ProcessSample {}.id(), 0);
    EXPECT_EQ(SystemStatus::ProcessAlert {}.id(), "0-");
    EXPECT_EQ((SystemStatus::ProcessAlert { 42, "make", {}, {}, {} }.id()), "42-make");
}

TEST(SystemStatusModelTest, EqualityAndHashingCoverEveryField)
{
    const auto status = sampleStatus();
    // The change is a single number in the second process of a nested list, so a comparison that
    // stopped at the top level or at the list's length would miss it.
    auto changed = status;
    (*changed.topProcesses)[1].cpu = 0.5;
    EXPECT_NE(status, changed);
    EXPECT_NE(hashValue(status), hashValue(changed));
    // Two separately built but equal values must hash alike, or the set below would keep both.
    EXPECT_EQ(hashValue(status), hashValue(sampleStatus()));

    // Absent differs from any present value, including an empty one.
    SystemStatus absent;
    SystemStatus empty;
    empty.disks = std::vector<SystemStatus::Disk> {};
    EXPECT_NE(absent, empty);
    EXPECT_NE(hashValue(absent), hashValue(empty));

    // The first and third entries are equal and merge into one, which leaves two of the three.
    std::unordered_set<SystemStatus> set { status, changed, sampleStatus() };
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace vexo
