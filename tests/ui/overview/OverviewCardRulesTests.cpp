/*
 * Checks the rules that turn a system status into the texts and figures of the overview's cards,
 * without building a widget. Small helpers fill the status structures, whose fields are mostly
 * optional, and the tests compare the content the rules return. Much of it concerns gaps:
 * depending on the card, a missing figure becomes a dash, a fallback name, an empty text or no row
 * at all. List rules return an empty list when there is nothing to show, while the battery,
 * temperature and hardware rules return nullopt.
 */
#include "ui/overview/QStringPrinting.h"
#include "ui/overview/StatusFixture.h"

#include "app/ui/overview/OverviewCardRules.h"

#include <gtest/gtest.h>

namespace vexo::ui::overview {
namespace {

using std::nullopt;
using uitest::emptyListsStatus;
using uitest::fixtureStatus;
using uitest::made;

// Stands for an unknown figure in a row that stays on the card, such as the chip in the hardware
// rows. Rows that may be left out do not use it.
const QString dash = QStringLiteral("—");

// Each argument may be nullopt, for a figure the system did not give. The memory share is in
// percent and the last argument is the amount in bytes; processRow() chooses between them.
SystemStatus::ProcessSample processSample(std::optional<std::int64_t> pid, std::optional<std::string> name,
    std::optional<double> cpu, std::optional<double> memory, std::optional<std::uint64_t> memoryBytes)
{
    SystemStatus::ProcessSample sample;
    sample.pid = pid;
    sample.name = std::move(name);
    sample.cpu = cpu;
    sample.memory = memory;
    sample.memoryBytes = memoryBytes;
    return sample;
}

// Both rates are in megabytes per second, received before sent. Swapping them would swap the
// arrows in the expected texts.
SystemStatus::NetworkInterface network(std::optional<std::string> name, std::optional<double> received,
    std::optional<double> sent, std::optional<std::string> address)
{
    SystemStatus::NetworkInterface interface;
    interface.name = std::move(name);
    interface.rxRateMBs = received;
    interface.txRateMBs = sent;
    interface.ip = std::move(address);
    return interface;
}

// The CPU share and the duration are independent of each other: the alerts below carry one, the
// other, or neither.
SystemStatus::ProcessAlert alert(std::optional<std::int64_t> pid, std::optional<std::string> name,
    std::optional<double> cpu, std::optional<std::string> duration, std::optional<std::string> message)
{
    SystemStatus::ProcessAlert alert;
    alert.pid = pid;
    alert.name = std::move(name);
    alert.cpu = cpu;
    alert.duration = std::move(duration);
    alert.message = std::move(message);
    return alert;
}

TEST(OverviewCardRulesTest, TopProcessesShowsTheFirstTwelveInOrder)
{
    // Above the limit of twelve, exactly at it, below it, and an empty list.
    for (const std::size_t count : { 30u, 12u, 5u, 0u }) {
        SystemStatus status;
        // Makes the list present even for a count of zero. A status without the list, and no
        // status at all, are checked after the loop.
        status.topProcesses.emplace();
        for (std::size_t index = 0; index < count; ++index) {
            status.topProcesses->push_back(processSample(
                static_cast<std::int64_t>(index), "p" + std::to_string(index), nullopt, nullopt, nullopt));
        }
        const std::vector<ProcessRowContent> rows = processRows(status);
        // A hard check, since the rows are read next. The names carry their index, so 30 processes
        // must end with p11: the first twelve in their given order, not sorted or picked from
        // elsewhere.
        ASSERT_EQ(rows.size(), std::min<std::size_t>(count, 12)) << count;
        if (!rows.empty()) {
            EXPECT_EQ(rows.front().name, QStringLiteral("p0"));
            EXPECT_EQ(rows.back().name, QString::fromStdString("p" + std::to_string(rows.size() - 1)));
        }
    }
    EXPECT_TRUE(processRows(SystemStatus {}).empty());
    EXPECT_TRUE(processRows(std::nullopt).empty());
}

TEST(OverviewCardRulesTest, EachProcessShowsOnceOnThePage)
{
    SystemStatus status;
    status.topProcesses.emplace();
    // Process 11 is listed twice and must give one row. Process 10 has an alert and is already on
    // the page there, so it gives none. Of five samples three rows remain, still in order.
    for (std::int64_t pid : { 10, 11, 11, 12, 13 })
        status.topProcesses->push_back(processSample(pid, "p" + std::to_string(pid), nullopt, nullopt, nullopt));
    status.processAlerts = std::vector { alert(10, "p10", 99.0, nullopt, "p10 is using close to a full CPU core.") };
    QStringList names;
    for (const ProcessRowContent& row : processRows(status))
        names.append(row.name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("p11"), QStringLiteral("p12"), QStringLiteral("p13") }));
}

TEST(OverviewCardRulesTest, ProcessRowTexts)
{
    // The amount in bytes wins over the share: 1'250'000'000 bytes show as 1.25 GB although 3.2%
    // is known too. Zero bytes give a dash, no bytes fall back to the percentage, and with neither
    // the text is empty. A missing name becomes the pid, with 0 for a missing pid. CPU shares may
    // exceed 100, as 203.96 gives 204.0%.
    const std::pair<SystemStatus::ProcessSample, ProcessRowContent> cases[] = {
        { processSample(812, "firefox-esr", 12.345, 3.2, 1'250'000'000),
            { QStringLiteral("firefox-esr"), QStringLiteral("12.3% CPU"), QStringLiteral("1.25 GB") } },
        { processSample(42, nullopt, 0, nullopt, 0), { QStringLiteral("pid 42"), QStringLiteral("0.0% CPU"), dash } },
        { processSample(nullopt, nullopt, nullopt, 3.14159, nullopt),
            { QStringLiteral("pid 0"), QString(), QStringLiteral("3.1% MEM") } },
        { processSample(nullopt, "idle", nullopt, nullopt, nullopt), { QStringLiteral("idle"), QString(), QString() } },
        { processSample(nullopt, nullopt, 203.96, nullopt, 4'096),
            { QStringLiteral("pid 0"), QStringLiteral("204.0% CPU"), QStringLiteral("4 KB") } },
    };
    for (const auto& [process, expected] : cases) {
        SCOPED_TRACE(expected.name.toStdString());
        const ProcessRowContent row = processRow(process);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.cpu, expected.cpu);
        EXPECT_EQ(row.memory, expected.memory);
    }
}

TEST(OverviewCardRulesTest, ProcessesAccessoryOnlyForAStaleSample)
{
    SystemStatus status = fixtureStatus();
    EXPECT_EQ(processesAccessory(status), std::nullopt);
    // The fixture's sample already has its collection time, so it is this flag alone that brings
    // the accessory up.
    status.processStale = true;
    EXPECT_EQ(processesAccessory(status), QStringLiteral("sampled 16 Dec 2026 at 09:41"));
    status.processCollectedAt.reset();
    EXPECT_EQ(processesAccessory(status), QStringLiteral("sampled "));
}

TEST(OverviewCardRulesTest, HardwareRowsWithTheZombieRowOnlyWhenThereIsOne)
{
    SystemStatus status;
    // Without hardware figures there are no rows at all. Once the structure is there, the six rows
    // below all appear, and what is unknown gets a dash.
    EXPECT_EQ(hardwareRows(status), std::nullopt);
    status.hardware = made<SystemStatus::Hardware>([](auto& hardware) {
        hardware.model = "Framework Laptop 13";
        hardware.totalRAM = "32 GB";
    });
    const std::vector<DetailLine> six {
        { QStringLiteral("Model"), QStringLiteral("Framework Laptop 13") },
        { QStringLiteral("Chip"), dash },
        { QStringLiteral("Memory"), QStringLiteral("32 GB") },
        { QStringLiteral("Startup disk"), dash },
        { QStringLiteral("System"), dash },
        { QStringLiteral("Display"), dash },
    };
    // An unknown count and a count of zero must look the same: neither adds a row.
    for (const std::optional<std::int64_t> zombies :
        { std::optional<std::int64_t>(), std::optional<std::int64_t>(0) }) {
        status.zombieCount = zombies;
        EXPECT_EQ(hardwareRows(status), six);
    }
    // From one zombie process on, a seventh row is added after the others, which stay as they
    // were.
    status.zombieCount = 1;
    std::vector<DetailLine> seven = six;
    seven.push_back({ QStringLiteral("Zombie processes"), QStringLiteral("1") });
    EXPECT_EQ(hardwareRows(status), seven);
}

TEST(OverviewCardRulesTest, DiskBlockNameBadgeBarAndFacts)
{
    // One disk is changed step by step, so fields that are not touched keep their value from the
    // step before, such as the file system.
    SystemStatus::Disk disk;
    disk.mount = "/media/backup";
    disk.device = "backup";
    disk.used = 1'700'000'000'000;
    disk.total = 2'000'000'000'000;
    // The bar takes a fraction: 85 percent gives 0.85, which agrees with 1.7 of 2 TB.
    disk.usedPercent = 85;
    disk.fstype = "exfat";
    disk.external = true;
    DiskBlockContent block = diskBlock(disk);
    EXPECT_EQ(block.name, QStringLiteral("/media/backup"));
    EXPECT_TRUE(block.isExternal);
    EXPECT_EQ(block.usage, QStringLiteral("1.7 TB of 2 TB"));
    EXPECT_DOUBLE_EQ(block.fraction, 0.85);
    EXPECT_EQ(block.tint, ThemeColor::accent);
    EXPECT_EQ(block.fileSystem, QStringLiteral("exfat"));
    EXPECT_EQ(block.smartWarning, std::nullopt);
    EXPECT_EQ(block.purgeable, std::nullopt);

    // The name falls back in steps: the mount point first, then the device, and further down, with
    // both gone, the word Volume.
    disk.mount.reset();
    disk.external = false;
    // Exactly 90 percent still has the normal tint; the warning colour starts above it, as 90.1
    // shows below.
    disk.usedPercent = 90;
    disk.purgeable = 3'400'000'000;
    // This status means the disk is fine and gives no warning, whereas Failing below is quoted in
    // one.
    disk.smartStatus = "VERIFIED";
    block = diskBlock(disk);
    EXPECT_EQ(block.name, QStringLiteral("backup"));
    EXPECT_FALSE(block.isExternal);
    EXPECT_EQ(block.tint, ThemeColor::accent);
    EXPECT_EQ(block.smartWarning, std::nullopt);
    EXPECT_EQ(block.purgeable, QStringLiteral("purgeable 3.4 GB"));

    disk.device.reset();
    // An unknown value counts as internal, the same as false.
    disk.external.reset();
    disk.usedPercent = 90.1;
    // Zero purgeable bytes are treated like an unknown amount, so the block does not mention them.
    disk.purgeable = 0;
    disk.smartStatus = "Failing";
    block = diskBlock(disk);
    EXPECT_EQ(block.name, QStringLiteral("Volume"));
    EXPECT_FALSE(block.isExternal);
    EXPECT_EQ(block.tint, ThemeColor::orange);
    EXPECT_EQ(block.smartWarning, QStringLiteral("SMART: Failing"));
    EXPECT_EQ(block.purgeable, std::nullopt);

    // Nothing known: an empty bar and dashes, no facts.
    block = diskBlock(SystemStatus::Disk {});
    EXPECT_EQ(block.usage, QStringLiteral("— of —"));
    EXPECT_EQ(block.fraction, 0);
    EXPECT_EQ(block.tint, ThemeColor::accent);
    EXPECT_EQ(block.fileSystem, std::nullopt);
}

TEST(OverviewCardRulesTest, ListsShowEveryElementInOrderAndNothingWhenEmpty)
{
    const SystemStatus status = fixtureStatus();
    const std::vector<DiskBlockContent> disks = diskBlocks(status);
    // The elements are read by index next, so a wrong size has to end the test here. The first and
    // last names show that the order is kept.
    ASSERT_EQ(disks.size(), 3u);
    EXPECT_EQ(disks[0].name, QStringLiteral("/media/backup"));
    EXPECT_EQ(disks[2].name, QStringLiteral("/home"));
    EXPECT_EQ(interfaceBlocks(status).size(), 2u);
    EXPECT_EQ(alertRows(status).size(), 1u);

    const SystemStatus empty = emptyListsStatus();
    // Three kinds of nothing: lists that are present but empty, a status without any lists, and no
    // status. The rules must not tell them apart.
    for (const std::optional<SystemStatus>& blank :
        { std::optional(empty), std::optional(SystemStatus {}), std::optional<SystemStatus>() }) {
        EXPECT_TRUE(diskBlocks(blank).empty());
        EXPECT_TRUE(interfaceBlocks(blank).empty());
        EXPECT_TRUE(alertRows(blank).empty());
        EXPECT_TRUE(processRows(blank).empty());
        // From here on nothing is expressed by nullopt instead of an empty list.
        EXPECT_EQ(batteryRows(blank), std::nullopt);
        EXPECT_EQ(temperatureRows(blank), std::nullopt);
        EXPECT_EQ(hardwareRows(blank), std::nullopt);
    }
}

TEST(OverviewCardRulesTest, AlertRowTexts)
{
    SystemStatus status;
    // CPU shares are rounded to whole percent here, 98.6 to 99%, unlike the one decimal of the
    // process rows. A missing share or duration stays nullopt. The third alert has no fields set
    // and still gives a row, with pid 0 as its name and an empty message.
    status.processAlerts = std::vector<SystemStatus::ProcessAlert> {
        alert(1200, "firefox-esr", 98.6, nullopt, "firefox-esr is using close to a full CPU core."),
        alert(77, nullopt, nullopt, "5m", "pid 77 is holding 5.2 GB."),
        {},
    };
    const std::vector<AlertRowContent> rows = alertRows(status);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
        (AlertRowContent { QStringLiteral("firefox-esr"), QStringLiteral("99% CPU"), std::nullopt,
            QStringLiteral("firefox-esr is using close to a full CPU core.") }));
    EXPECT_EQ(rows[1],
        (AlertRowContent { QStringLiteral("pid 77"), std::nullopt, QStringLiteral("5m"),
            QStringLiteral("pid 77 is holding 5.2 GB.") }));
    EXPECT_EQ(rows[2], (AlertRowContent { QStringLiteral("pid 0"), std::nullopt, std::nullopt, QString() }));
}

TEST(OverviewCardRulesTest, BatteryRowsOfTheFirstBattery)
{
    SystemStatus status;
    // The rows come from the first battery; the second one's 10 percent must not appear anywhere.
    status.batteries = std::vector<SystemStatus::Battery> {
        made<SystemStatus::Battery>([](auto& battery) {
            // Shown as 76%, so a half is not rounded up to 77.
            battery.percent = 76.5;
            battery.status = "Charging";
            battery.timeLeft = "1h 5m";
            battery.health = "Good";
            battery.cycleCount = 212;
        }),
        made<SystemStatus::Battery>([](auto& battery) { battery.percent = 10; }),
    };
    EXPECT_EQ(batteryRows(status),
        (std::vector<DetailLine> {
            { QStringLiteral("Charge"), QStringLiteral("76%") },
            { QStringLiteral("State"), QStringLiteral("Charging") },
            { QStringLiteral("Health"), QStringLiteral("Good") },
            { QStringLiteral("Cycles"), QStringLiteral("212") },
            { QStringLiteral("Time left"), QStringLiteral("1h 5m") },
        }));
    // A battery without figures still has its charge and state rows, with dashes, while health,
    // cycles and time left are dropped.
    status.batteries = std::vector<SystemStatus::Battery> { {} };
    EXPECT_EQ(batteryRows(status),
        (std::vector<DetailLine> { { QStringLiteral("Charge"), dash }, { QStringLiteral("State"), dash } }));
}

TEST(OverviewCardRulesTest, TemperatureRowsShowWhatTheSensorsGive)
{
    SystemStatus status;
    // Values are shown with one decimal: 29.96 gives 30.0 °C and 9.04 gives 9.0 W. The number of
    // fans and the adapter's power are set as well but have no row.
    status.thermal = made<SystemStatus::Thermal>([](auto& thermal) {
        thermal.cpuTemp = 72.35;
        thermal.gpuTemp = 55;
        thermal.batteryTemp = 29.96;
        thermal.fanSpeed = 3100;
        thermal.fanCount = 2;
        thermal.systemPower = 9.04;
        thermal.adapterPower = 65;
    });
    EXPECT_EQ(temperatureRows(status),
        (std::vector<DetailLine> {
            { QStringLiteral("CPU"), QStringLiteral("72.3 °C") },
            { QStringLiteral("GPU"), QStringLiteral("55.0 °C") },
            { QStringLiteral("Battery"), QStringLiteral("30.0 °C") },
            { QStringLiteral("Fan"), QStringLiteral("3100 rpm") },
            { QStringLiteral("System power"), QStringLiteral("9.0 W") },
        }));
    // A desktop with a processor sensor and a fan only.
    status.thermal = made<SystemStatus::Thermal>([](auto& thermal) {
        thermal.cpuTemp = 40;
        // A standing fan is a reading and keeps its row; a missing speed would have none.
        thermal.fanSpeed = 0;
    });
    EXPECT_EQ(temperatureRows(status),
        (std::vector<DetailLine> {
            { QStringLiteral("CPU"), QStringLiteral("40.0 °C") }, { QStringLiteral("Fan"), QStringLiteral("0 rpm") } }));
    // Only the figures the card does not show: no card.
    status.thermal = made<SystemStatus::Thermal>([](auto& thermal) { thermal.fanCount = 3; });
    // A thermal structure is present here, so the rule has to judge by the rows it could fill and
    // not by the structure being there.
    EXPECT_EQ(temperatureRows(status), std::nullopt);
}

TEST(OverviewCardRulesTest, AnInterfaceShowsRatesOnlyWithBoth)
{
    // A single rate hides the whole rates text, whichever of the two is missing, while two zeros
    // count as known and are shown. One decimal is kept, so 1.84 gives 1.8 and 0.05 gives 0.1. An
    // interface without a name gets a general word, and a missing address stays nullopt.
    const std::pair<SystemStatus::NetworkInterface, InterfaceBlockContent> cases[] = {
        { network("wlp1s0", 1.84, 0.05, "192.168.1.20"),
            { QStringLiteral("wlp1s0"), QStringLiteral("192.168.1.20"), QStringLiteral("↓ 1.8 MB/s  ↑ 0.1 MB/s") } },
        { network("eth0", 1.84, nullopt, nullopt), { QStringLiteral("eth0"), std::nullopt, std::nullopt } },
        { network(nullopt, nullopt, 0.5, "10.0.0.2"),
            { QStringLiteral("interface"), QStringLiteral("10.0.0.2"), std::nullopt } },
        { network(nullopt, 0, 0, nullopt),
            { QStringLiteral("interface"), std::nullopt, QStringLiteral("↓ 0.0 MB/s  ↑ 0.0 MB/s") } },
    };
    for (const auto& [interface, expected] : cases)
        EXPECT_EQ(interfaceBlock(interface), expected);
}

} // namespace
} // namespace vexo::ui::overview
