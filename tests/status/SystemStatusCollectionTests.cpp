/*
 * Runs the whole collection pass and checks the finished snapshot, mostly against a made-up
 * machine stored as proc and sys files in a temporary folder. The pass takes a first sample, calls
 * the wait hook, takes a second and derives its rates from the two; the fixture uses that hook to
 * rewrite its files in between. Clock, network counters and texts are replaced as well, so the
 * expected numbers are exact. Further tests cover a root with no files, the asynchronous variant
 * and the real machine, where just broad limits can be checked.
 */
#include "core/status/EngineSystemStatus.h"

#include "support/StatusFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace vexo::EngineSystemStatus {
namespace {

using test::FixtureProcess;
using test::TempDir;

// Used both for the fixture's process folder and for the options. The two must agree, or the busy
// "vexo" process would raise an alert of its own.
constexpr std::int32_t ownFixturePID = 500;

// A machine under a fixture root: two processors, four processes, one volume,
// a battery and a hot thermal zone. `advance()` moves it on to the second sample.
struct FixtureMachine {
    TempDir root;
    TempDir home;
    // Taken from the running system, so that half a second of CPU time is ticks / 2 whatever the
    // tick rate is.
    std::uint64_t ticks = static_cast<std::uint64_t>(clockTicksPerSecond());

    FixtureMachine()
    {
        root.writeFile("proc/sys/kernel/hostname", "fixture-host\n");
        root.writeFile("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
        // The fraction is cut off to 3725 seconds, which is 1 hour, 2 minutes and 5 seconds and is
        // shown as "1h 2m".
        root.writeFile("proc/uptime", "3725.9 7000.0\n");
        root.writeFile("proc/loadavg", "1.50 1.00 0.50 2/300 999\n");
        root.writeFile("proc/cpuinfo",
            "processor\t: 0\nmodel name\t: Fixture CPU\nphysical id\t: 0\ncore id\t: 0\n\n"
            "processor\t: 1\nmodel name\t: Fixture CPU\nphysical id\t: 0\ncore id\t: 1\n");
        // Used memory is measured against MemAvailable: (1000000 - 50000) / 1000000 is 95 percent.
        // Working from MemFree would give 98. The total appears in bytes, 1000000 * 1024.
        root.writeFile("proc/meminfo",
            "MemTotal: 1000000 kB\nMemFree: 20000 kB\nMemAvailable: 50000 kB\n"
            "Inactive: 10000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
        // Two mounts but one disk: the proc entry has no storage behind it and must not show up in
        // the list.
        root.writeFile("proc/self/mountinfo",
            "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
            "22 28 0:21 / /proc rw - proc proc rw\n");
        root.writeFile("sys/class/dmi/id/product_name", "Fixture Book 14\n");
        root.writeFile("sys/class/power_supply/BAT0/type", "Battery\n");
        root.writeFile("sys/class/power_supply/BAT0/status", "Charging\n");
        root.writeFile("sys/class/power_supply/BAT0/capacity", "85\n");
        // Temperatures are in thousandths of a degree. This zone reads 101 degrees, above its
        // critical trip point of 100, and that makes the thermal state critical.
        root.writeFile("sys/class/thermal/thermal_zone0/temp", "101000\n");
        root.writeFile("sys/class/thermal/thermal_zone0/trip_point_0_type", "critical\n");
        root.writeFile("sys/class/thermal/thermal_zone0/trip_point_0_temp", "100000\n");
        root.writeFile("sys/class/hwmon/hwmon0/name", "coretemp\n");
        root.writeFile("sys/class/hwmon/hwmon0/temp1_label", "Package id 0\n");
        root.writeFile("sys/class/hwmon/hwmon0/temp1_input", "97500\n");
        root.writeFile("sys/class/hwmon/hwmon1/name", "thinkpad\n");
        root.writeFile("sys/class/hwmon/hwmon1/fan1_input", "5200\n");
        // Columns follow /proc/stat: user, nice, system, idle and so on. Processor 0 starts with
        // 200 busy and 800 idle ticks, processor 1 with 100 and 900.
        test::writeProcStat(root, { { 100, 0, 100, 800, 0, 0, 0, 0 }, { 50, 0, 50, 900, 0, 0, 0, 0 } });
        test::writeProcess(root, { .pid = 1, .name = "init", .parentPID = 0, .userTicks = 10, .residentPages = 100 });
        test::writeProcess(root, { .pid = 300, .name = "Web Content", .parentPID = 1, .userTicks = 1000 });
        test::writeProcess(root, { .pid = 301, .name = "ending", .parentPID = 1, .userTicks = 5 });
        test::writeProcess(root, { .pid = ownFixturePID, .name = "vexo", .parentPID = 1, .userTicks = 0 });
        // Marked as a kernel thread by its flags, so the process count stays at four although five
        // folders exist.
        test::writeProcess(root,
            { .pid = 2, .name = "kthreadd", .parentPID = 0, .flags = test::fixtureKernelThreadFlag, .userTicks = 99 });
        home.writeFile(".local/share/Trash/files/old.iso", std::string(5000, 'x'));
    }

    // Half a second later: processor 0 fully busy, "Web Content" on one full
    // core, the machine's own process on two, "ending" gone, "started" new.
    void advance()
    {
        // The ticks one processor goes through in half a second, 50 at a rate of 100. Processor 0
        // gains 50 busy ticks, processor 1 gains 25 system and 25 idle. Together that is 75 busy
        // of 100.
        const std::uint64_t half = ticks / 2;
        test::writeProcStat(
            root, { { 100 + half, 0, 100, 800, 0, 0, 0, 0 }, { 50, 0, 50 + half / 2, 900 + half / 2, 0, 0, 0, 0 } });
        test::writeProcess(root, { .pid = 300, .name = "Web Content", .parentPID = 1, .userTicks = 1000 + half });
        // The time is added as system ticks, so the expected 200 percent also proves that system
        // time counts like user time.
        test::writeProcess(root, { .pid = ownFixturePID, .name = "vexo", .parentPID = 1, .systemTicks = 2 * half });
        std::filesystem::remove_all(root.path() / "proc/301");
        // Its 40 ticks have no earlier reading to compare with, so it is expected at 0 percent.
        test::writeProcess(root, { .pid = 302, .name = "started", .parentPID = 1, .userTicks = 40 });
    }
};

// The wait hook keeps references to machine and waits, so both must outlive the options and any
// pass that uses them.
CollectionOptions fixtureOptions(FixtureMachine& machine, int& waits)
{
    CollectionOptions options;
    options.root = machine.root.str();
    options.ownPID = ownFixturePID;
    options.texts.byteText = [](std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; };
    options.texts.dateText
        = [](std::chrono::system_clock::time_point) { return std::string("Dec 16, 2026 at 9:41 AM"); };
    // Called between the two samples. The pause asked for is 400 ms while the replaced clock
    // reports 500, so the expected rates come out right only if the measured time is used, not the
    // requested pause.
    options.wait = [&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause, std::chrono::milliseconds(400));
        ++waits;
        machine.advance();
    };
    // The counter is shared because copying the options copies the lambda; with a counter held by
    // value each copy would start again at zero.
    auto clockCalls = std::make_shared<int>(0);
    // Each reading is 500 ms after the one before: 0, then 500, then 1000. The pass therefore sees
    // 0.5 s between neighbouring readings.
    options.clock = [clockCalls] {
        return std::chrono::steady_clock::time_point {} + std::chrono::milliseconds(500 * (*clockCalls)++);
    };
    auto networkCalls = std::make_shared<int>(0);
    // The first call gives the earlier sample, later calls the second one. The eth0 counter starts
    // one byte below 2^32 and wraps: 1 + 1048575 is 1 MiB. Interfaces old0 and new0 each miss one
    // of the samples and have to be dropped.
    options.sampleNetwork = [networkCalls] {
        if ((*networkCalls)++ == 0) {
            return std::vector<NetworkSample> { { "eth0", 4294967295u, 0, std::nullopt }, { "old0", 1, 1, {} } };
        }
        return std::vector<NetworkSample> { { "eth0", 1048575u, 524288u, "192.168.1.5" }, { "new0", 9, 9, {} } };
    };
    return options;
}

TEST(SystemStatusCollectionTest, DerivesRatesSharesAndJudgementsFromTwoFixtureSamples)
{
    FixtureMachine machine;
    int waits = 0;
    const auto status = collectNow(machine.home.str(), fixtureOptions(machine, waits));
    EXPECT_EQ(waits, 1);

    EXPECT_EQ(status.collectedAt, "Dec 16, 2026 at 9:41 AM");
    EXPECT_EQ(status.processCollectedAt, status.collectedAt);
    EXPECT_EQ(status.processStale, false);
    EXPECT_EQ(status.host, "fixture-host");
    EXPECT_EQ(status.platform, "Linux 6.1.0");
    EXPECT_EQ(status.uptimeSeconds, 3725u);
    EXPECT_EQ(status.uptime, "1h 2m");
    EXPECT_EQ(status.procs, 4u) << "kernel threads are not counted";
    EXPECT_EQ(status.zombieCount, 0);

    ASSERT_TRUE(status.hardware);
    EXPECT_EQ(status.hardware->model, "Fixture Book 14");
    EXPECT_EQ(status.hardware->cpuModel, "Fixture CPU");
    EXPECT_EQ(status.hardware->totalRAM, "1024000000 bytes");
    EXPECT_EQ(status.hardware->osVersion, "Linux 6.1.0");
    ASSERT_TRUE(status.disks);
    ASSERT_EQ(status.disks->size(), 1u);
    EXPECT_EQ(status.disks->at(0).mount, "/");
    EXPECT_EQ(status.disks->at(0).fstype, "ext4");
    // No fixture file sets the size of the volume, so the text is compared with the total the
    // snapshot itself reports.
    EXPECT_EQ(status.hardware->diskSize, std::to_string(*status.disks->at(0).total) + " bytes");

    ASSERT_TRUE(status.cpu);
    // Processor 0: all new ticks busy; processor 1: half of them; so a quarter idle.
    EXPECT_DOUBLE_EQ(status.cpu->usage.value(), 75.0);
    ASSERT_TRUE(status.cpu->perCore);
    EXPECT_DOUBLE_EQ(status.cpu->perCore->at(0), 100.0);
    EXPECT_DOUBLE_EQ(status.cpu->perCore->at(1), 50.0);
    EXPECT_EQ(status.cpu->perCoreEstimated, false);
    // The two processors have different core ids in one package, so they count as two physical
    // cores, equal to the logical count.
    EXPECT_EQ(status.cpu->coreCount, 2);
    EXPECT_EQ(status.cpu->logicalCPU, 2);
    EXPECT_DOUBLE_EQ(status.cpu->load1.value(), 1.5);

    ASSERT_TRUE(status.memory);
    EXPECT_DOUBLE_EQ(status.memory->usedPercent.value(), 95.0);

    // The amount depends on how the file system allocates the file, so a positive size is enough.
    EXPECT_GT(status.trashSize.value(), 0u);

    ASSERT_TRUE(status.network);
    ASSERT_EQ(status.network->size(), 1u);
    EXPECT_EQ(status.network->at(0).name, "eth0");
    EXPECT_DOUBLE_EQ(status.network->at(0).rxRateMBs.value(), 2.0) << "the wrapped counter moved 1 MiB in 0.5 s";
    EXPECT_DOUBLE_EQ(status.network->at(0).txRateMBs.value(), 1.0);
    EXPECT_EQ(status.network->at(0).ip, "192.168.1.5");

    ASSERT_TRUE(status.batteries);
    ASSERT_EQ(status.batteries->size(), 1u);
    EXPECT_EQ(status.batteries->at(0).status, "Charging");
    ASSERT_TRUE(status.sensors);
    ASSERT_EQ(status.sensors->size(), 1u);
    EXPECT_EQ(status.sensors->at(0).note, "Critical");

    ASSERT_TRUE(status.topProcesses);
    std::vector<std::pair<std::string, double>> processes;
    for (const auto& process : *status.topProcesses) {
        processes.emplace_back(process.name.value(), process.cpu.value());
    }
    // Guards the sort below, which starts at the third element and would be out of range in a
    // shorter list.
    ASSERT_EQ(processes.size(), 4u);
    // The idle ones keep the listing's order, which a fixture folder does not fix.
    std::sort(processes.begin() + 2, processes.end());
    // The own process is listed here with its 200 percent; being the program itself keeps it out
    // of the alerts, not out of the list.
    const std::vector<std::pair<std::string, double>> expected
        = { { "vexo", 200.0 }, { "Web Content", 100.0 }, { "init", 0.0 }, { "started", 0.0 } };
    EXPECT_EQ(processes, expected) << "the process that ended is not listed";

    ASSERT_TRUE(status.processAlerts);
    ASSERT_EQ(status.processAlerts->size(), 1u) << "the program's own process gets no alert";
    EXPECT_EQ(status.processAlerts->at(0).message, "Web Content is using close to a full CPU core.");

    ASSERT_TRUE(status.healthScore);
    // An upper bound, as figures that no fixture file sets, such as how full the volume is, can
    // take off more points.
    EXPECT_LE(*status.healthScore, 65) << "memory and the thermal state cost 35 points";
    ASSERT_TRUE(status.healthScoreMessage);
    EXPECT_NE(status.healthScoreMessage->find("memory is heavily used"), std::string::npos);
    EXPECT_NE(status.healthScoreMessage->find("the machine is thermally throttled."), std::string::npos);

    EXPECT_FALSE(status.gpu);
    ASSERT_TRUE(status.thermal);
    // Compares the whole record, so a reading that appears in any other field fails the test as
    // well. The 97500 in temp1_input becomes 97.5 degrees.
    SystemStatus::Thermal thermal;
    thermal.cpuTemp = 97.5;
    thermal.fanSpeed = 5200;
    thermal.fanCount = 1;
    EXPECT_EQ(*status.thermal, thermal);
    EXPECT_FALSE(status.trashApprox);
}

TEST(SystemStatusCollectionTest, AnEmptyMachineGivesAMostlyEmptySnapshot)
{
    TempDir root;
    TempDir home;
    // Clock, texts and own pid keep their defaults; the root is an empty folder, so each file the
    // pass looks for there is missing.
    CollectionOptions options;
    options.root = root.str();
    // Returns at once, as there is nothing to move on between the samples.
    options.wait = [](std::chrono::milliseconds) {};
    options.sampleNetwork = [] { return std::vector<NetworkSample> {}; };
    const auto status = collectNow(home.str(), options);

    EXPECT_TRUE(status.collectedAt) << "the program's own date text";
    EXPECT_EQ(status.processCollectedAt, status.collectedAt);
    EXPECT_EQ(status.host, std::nullopt);
    // The system name stays even when the release file is missing.
    EXPECT_EQ(status.platform, "Linux");
    EXPECT_EQ(status.uptime, std::nullopt);
    EXPECT_EQ(status.procs, std::nullopt);
    // The CPU record itself exists, but fields without a source are absent rather than zero.
    ASSERT_TRUE(status.cpu);
    EXPECT_EQ(status.cpu->usage, std::nullopt);
    EXPECT_EQ(status.cpu->perCoreEstimated, std::nullopt);
    EXPECT_EQ(status.memory, std::nullopt);
    // Lists for disks, network and processes are present and empty, while memory and batteries are
    // absent altogether. Code that reads a snapshot has to handle both.
    EXPECT_EQ(status.disks, std::vector<SystemStatus::Disk> {});
    EXPECT_EQ(status.trashSize, 0u) << "a home without a Trash has nothing in it";
    EXPECT_EQ(status.network, std::vector<SystemStatus::NetworkInterface> {});
    EXPECT_EQ(status.batteries, std::nullopt);
    EXPECT_EQ(status.thermal, std::nullopt) << "no sensors, no Temperature card";
    ASSERT_TRUE(status.sensors);
    // The thermal state row is kept even without a reading.
    EXPECT_EQ(status.sensors->size(), 1u);
    EXPECT_EQ(status.topProcesses, std::vector<SystemStatus::ProcessSample> {});
    EXPECT_EQ(status.processAlerts, std::vector<SystemStatus::ProcessAlert> {});
    // Unknown readings cost no points, so a machine that reveals nothing scores full marks.
    EXPECT_EQ(status.healthScore, 100);
    EXPECT_EQ(status.healthScoreMessage, "Nothing is under pressure right now.");
}

TEST(SystemStatusCollectionTest, CollectRunsThePassOnAThreadOfItsOwn)
{
    FixtureMachine machine;
    int waits = 0;
    CollectionOptions options = fixtureOptions(machine, waits);
    // The pass's pause tells which thread it runs on.
    std::thread::id passThread;
    // The old hook is copied into the capture before the assignment replaces it. Calling
    // options.wait from inside the new one would call itself without end.
    options.wait = [wait = options.wait, &passThread](std::chrono::milliseconds pause) {
        passThread = std::this_thread::get_id();
        wait(pause);
    };
    auto pending = collect(machine.home.str(), options);
    // Blocks until the pass is done. That also makes it sound to read waits and passThread
    // afterwards, since the other thread wrote them without a lock.
    const auto status = pending.get();
    EXPECT_EQ(waits, 1);
    // A default id belongs to no thread, so the variable would still hold it if the hook had not
    // run.
    EXPECT_NE(passThread, std::thread::id {}) << "the pass ran";
    EXPECT_NE(passThread, std::this_thread::get_id());
    EXPECT_EQ(status.host, "fixture-host");
}

TEST(SystemStatusCollectionTest, LiveMachineSnapshotIsSane)
{
    TempDir home;
    // No options are given, so this reads the machine the test runs on. Only the home is a
    // temporary folder, which keeps the trash size predictable.
    const auto status = collectNow(home.str());
    ASSERT_TRUE(status.memory);
    EXPECT_GT(status.memory->total.value_or(0), 0u);
    ASSERT_TRUE(status.cpu);
    EXPECT_GE(status.cpu->logicalCPU.value_or(0), 1);
    ASSERT_TRUE(status.disks);
    EXPECT_TRUE(
        std::any_of(status.disks->begin(), status.disks->end(), [](const auto& disk) { return disk.mount == "/"; }));
    ASSERT_TRUE(status.topProcesses);
    const auto self = static_cast<std::int64_t>(::getpid());
    // The test's own process is certain to be running during both samples, so it has to be in the
    // list.
    EXPECT_TRUE(std::any_of(status.topProcesses->begin(), status.topProcesses->end(),
        [&](const auto& process) { return process.pid == self; }));
    EXPECT_EQ(status.trashSize, 0u) << "the fixture home has no Trash";
    ASSERT_TRUE(status.healthScore);
    EXPECT_GE(*status.healthScore, 0);
    EXPECT_LE(*status.healthScore, 100);
}

} // namespace
} // namespace vexo::EngineSystemStatus
