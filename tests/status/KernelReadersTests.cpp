/*
 * Runs the readers of kernel status files against small fake proc and sys trees. Each test writes
 * files under a temporary directory and passes its path as the root, so results depend on the
 * fixture rather than on the host's own processes and hardware. The cases cover normal figures,
 * fallbacks between sources, and missing or malformed input, which mostly has to come back as
 * nullopt or be left out instead of turning into a plausible wrong number.
 */
#include "core/platform/StatusSamplers.h"

#include "support/StatusFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace vexo::EngineSystemStatus {
namespace {

using test::FixtureProcess;
using test::TempDir;

// Three logical processors on two cores: the first two entries share physical id 0 and core id 0,
// while the third has core id 4. Core ids may have gaps, so the highest id says nothing about the
// count.
const std::string intelCpuinfo = R"(processor	: 0
vendor_id	: GenuineIntel
model name	: 12th Gen Intel(R) Core(TM) i7-1260P
physical id	: 0
core id		: 0
cpu cores	: 2

processor	: 1
model name	: 12th Gen Intel(R) Core(TM) i7-1260P
physical id	: 0
core id		: 0

processor	: 2
model name	: 12th Gen Intel(R) Core(TM) i7-1260P
physical id	: 0
core id		: 4

)";

TEST(HardwareReaderTest, ReadsHostKernelUptimeAndProcessorName)
{
    TempDir root;
    root.writeFile("proc/sys/kernel/hostname", "workstation\n");
    root.writeFile("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    root.writeFile("proc/uptime", "12345.67 98765.43\n");
    root.writeFile("proc/cpuinfo", intelCpuinfo);

    EXPECT_EQ(hostName(root.str()), "workstation");
    // The release suffix "-18-amd64" is dropped and the three version numbers stay.
    EXPECT_EQ(kernelVersion(root.str()), "6.1.0");
    EXPECT_DOUBLE_EQ(uptimeSeconds(root.str()).value(), 12345.67);
    EXPECT_EQ(chipName(root.str()), "12th Gen Intel(R) Core(TM) i7-1260P");
}

// These values either do not parse as a usable number or parse to one that cannot be an uptime:
// not a number, infinite, negative, or too large to convert to clock time.
TEST(HardwareReaderTest, UptimeThatNoClockCanHoldIsUnreadable)
{
    for (const std::string uptime : { "nan 1.0\n", "inf 1.0\n", "1e30 1.0\n", "-3.5 1.0\n", "x\n" }) {
        TempDir root;
        root.writeFile("proc/uptime", uptime);
        EXPECT_EQ(uptimeSeconds(root.str()), std::nullopt) << uptime;
    }
}

// A missing patch number becomes 0, and text after the numbers is cut at "-" or "+" alike. A
// release with no leading number is passed through unchanged rather than rejected.
TEST(HardwareReaderTest, KernelVersionAlwaysWritesThePatchNumber)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "6.8\n", "6.8.0" },
        { "5.15.0-91-generic\n", "5.15.0" },
        { "6.6.13+bpo-amd64\n", "6.6.13" },
        { "weird\n", "weird" },
    };
    for (const auto& [release, expected] : cases) {
        TempDir root;
        root.writeFile("proc/sys/kernel/osrelease", release);
        EXPECT_EQ(kernelVersion(root.str()), expected) << release;
    }
}

// The product name is tried first and the board name stands in when the product name is a known
// filler text. If both are fillers, or neither file exists, there is no model.
TEST(HardwareReaderTest, MachineModelSkipsFirmwarePlaceholders)
{
    TempDir real;
    real.writeFile("sys/class/dmi/id/product_name", "ThinkPad X1 Carbon Gen 11\n");
    EXPECT_EQ(machineModel(real.str()), "ThinkPad X1 Carbon Gen 11");

    TempDir placeholder;
    placeholder.writeFile("sys/class/dmi/id/product_name", "To be filled by O.E.M.\n");
    placeholder.writeFile("sys/class/dmi/id/board_name", "PRIME B450M-A\n");
    EXPECT_EQ(machineModel(placeholder.str()), "PRIME B450M-A");

    TempDir nothing;
    nothing.writeFile("sys/class/dmi/id/product_name", "System Product Name\n");
    nothing.writeFile("sys/class/dmi/id/board_name", "Default string\n");
    EXPECT_EQ(machineModel(nothing.str()), std::nullopt);
    TempDir empty;
    EXPECT_EQ(machineModel(empty.str()), std::nullopt);
    EXPECT_EQ(hostName(empty.str()), std::nullopt);
    EXPECT_EQ(chipName(empty.str()), std::nullopt);
}

TEST(CpuReaderTest, CountsCoresAndHybridClusters)
{
    TempDir root;
    root.writeFile("proc/cpuinfo", intelCpuinfo);
    EXPECT_EQ(logicalCoreCount(root.str()), 3);
    EXPECT_EQ(physicalCoreCount(root.str()), 2);
    // Not a hybrid processor: no cluster counts.
    EXPECT_EQ(performanceCoreCount(root.str()), std::nullopt);
    EXPECT_EQ(efficiencyCoreCount(root.str()), std::nullopt);

    root.writeFile("sys/devices/cpu_core/cpus", "0-7\n");
    root.writeFile("sys/devices/cpu_atom/cpus", "8-15,20\n");
    // CPU lists hold inclusive ranges and single numbers: "0-7" is 8 processors, and "8-15,20" is
    // 8 + 1 = 9.
    EXPECT_EQ(performanceCoreCount(root.str()), 8);
    EXPECT_EQ(efficiencyCoreCount(root.str()), 9);

    // Ranges no counter can hold are malformed, not a count.
    root.writeFile("sys/devices/cpu_core/cpus", "0-9223372036854775807\n");
    EXPECT_EQ(performanceCoreCount(root.str()), std::nullopt);
    // The sizes here are 2^63, 2^63 and 2. Their sum wraps to 2 in 64 bits, so an unchecked total
    // would look like a believable core count.
    root.writeFile(
        "sys/devices/cpu_atom/cpus", "0-9223372036854775807,0-9223372036854775807,0-1\n");
    EXPECT_EQ(efficiencyCoreCount(root.str()), std::nullopt);
}

// This cpuinfo has neither core ids nor a model name, so the physical count has to come from the
// topology folders and the chip name from the "Hardware" line.
TEST(CpuReaderTest, CountsCoresFromTopologyWhenCpuinfoNamesNone)
{
    TempDir root;
    root.writeFile("proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 48.00\n\nprocessor\t: 1\n\nHardware\t: Raspberry\n");
    for (int cpu = 0; cpu < 4; ++cpu) {
        const std::string folder = "sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
        root.writeFile(folder + "physical_package_id", "0\n");
        // Integer division gives core ids 0, 0, 1, 1: four processors paired on two cores.
        root.writeFile(folder + "core_id", std::to_string(cpu / 2) + "\n");
    }
    // Shares the "cpu" prefix with the processor folders but has no number, so it must not count
    // as a processor.
    root.makeDir("sys/devices/system/cpu/cpufreq");
    EXPECT_EQ(physicalCoreCount(root.str()), 2);
    // The logical count follows the two "processor" entries in cpuinfo, not the four topology
    // folders.
    EXPECT_EQ(logicalCoreCount(root.str()), 2);
    EXPECT_EQ(chipName(root.str()), "Raspberry");
}

// For the first processor, idle is 1000 + 40 = 1040 and busy is 100 + 10 + 50 + 5 + 3 + 2 = 170,
// together 1210. The overall figures are the sums over both processors: idle 1040 + 500 = 1540,
// total 1210 + 510 = 1720.
TEST(CpuReaderTest, SamplesTicksPerProcessorCountingIowaitAsIdle)
{
    TempDir root;
    // user nice system idle iowait irq softirq steal
    test::writeProcStat(root, { { 100, 10, 50, 1000, 40, 5, 3, 2 }, { 7, 0, 3, 500, 0, 0, 0, 0 } });
    const auto sample = cpuSample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->perCoreBusyTicks, (std::vector<std::uint64_t> { 170, 10 }));
    EXPECT_EQ(sample->perCoreTotalTicks, (std::vector<std::uint64_t> { 1210, 510 }));
    EXPECT_EQ(sample->idleTicks, 1540u);
    EXPECT_EQ(sample->totalTicks, 1720u);
}

TEST(CpuReaderTest, OldKernelsWithFourFieldsAndMissingFilesAreHandled)
{
    TempDir old;
    // Fields after the fourth are absent and add nothing: 10 + 0 + 10 + 80 = 100 ticks, of which
    // 80 are idle.
    old.writeFile("proc/stat", "cpu 10 0 10 80\ncpu0 10 0 10 80\nintr 1\n");
    const auto sample = cpuSample(old.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->totalTicks, 100u);
    EXPECT_EQ(sample->idleTicks, 80u);

    TempDir empty;
    EXPECT_EQ(cpuSample(empty.str()), std::nullopt);
    EXPECT_FALSE(loadAverages(empty.str()));
    // The summary "cpu" line alone is not enough for a sample.
    empty.writeFile("proc/stat", "cpu 1 2 3 4\nintr 5\n");
    EXPECT_EQ(cpuSample(empty.str()), std::nullopt) << "no per-processor lines";
}

TEST(CpuReaderTest, ReadsLoadAverages)
{
    TempDir root;
    root.writeFile("proc/loadavg", "0.52 1.25 2.00 3/812 45678\n");
    const auto load = loadAverages(root.str());
    ASSERT_TRUE(load);
    EXPECT_DOUBLE_EQ(load->one, 0.52);
    EXPECT_DOUBLE_EQ(load->five, 1.25);
    EXPECT_DOUBLE_EQ(load->fifteen, 2.00);
    // One unreadable figure discards the whole reading, even though the first number is valid.
    root.writeFile("proc/loadavg", "0.52 garbage\n");
    EXPECT_FALSE(loadAverages(root.str()));
}

// The file counts in kB, meaning 1024 bytes. In use is 16000000 - 10000000 = 6000000 kB, swap in
// use is 8000000 - 7000000 = 1000000 kB, and the inactive and free figure matches 4000000 +
// 2000000. The HugePages line has no unit and must not upset the parsing.
TEST(MemoryReaderTest, InUseIsTotalMinusAvailable)
{
    TempDir root;
    root.writeFile("proc/meminfo",
        "MemTotal:       16000000 kB\n"
        "MemFree:         2000000 kB\n"
        "MemAvailable:   10000000 kB\n"
        "Buffers:          300000 kB\n"
        "Cached:          5000000 kB\n"
        "Inactive:        4000000 kB\n"
        "SwapTotal:       8000000 kB\n"
        "SwapFree:        7000000 kB\n"
        "HugePages_Total:       0\n");
    const auto sample = memorySample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->physicalBytes, 16000000ull * 1024);
    EXPECT_EQ(sample->inUseBytes, 6000000ull * 1024);
    EXPECT_EQ(sample->unusedBytes, 10000000ull * 1024);
    EXPECT_EQ(sample->inactiveFreeBytes, 6000000ull * 1024);
    EXPECT_EQ(sample->swapTotalBytes, 8000000ull * 1024);
    EXPECT_EQ(sample->swapUsedBytes, 1000000ull * 1024);
    EXPECT_EQ(sample->pressureLevel, std::nullopt);
    EXPECT_EQ(physicalMemoryBytes(root.str()), 16000000ull * 1024);
}

TEST(MemoryReaderTest, OddFiguresStayWithinPhysicalMemory)
{
    TempDir root;
    // Available above total (seen on some virtual machines), no swap lines.
    root.writeFile("proc/meminfo", "MemTotal: 1000 kB\nMemFree: 900 kB\nMemAvailable: 1200 kB\n");
    const auto sample = memorySample(root.str());
    ASSERT_TRUE(sample);
    // Available memory is capped at the total of 1000 kB; without that, 1000 - 1200 would wrap
    // around in unsigned arithmetic.
    EXPECT_EQ(sample->inUseBytes, 0u);
    EXPECT_EQ(sample->unusedBytes, 1000u * 1024);
    EXPECT_EQ(sample->swapTotalBytes, 0u);
    EXPECT_EQ(sample->swapUsedBytes, 0u);

    TempDir missing;
    EXPECT_EQ(memorySample(missing.str()), std::nullopt);
    // A total of zero counts as unreadable, since no usage percentage can be worked out from it.
    missing.writeFile("proc/meminfo", "MemTotal: 0 kB\nMemAvailable: 0 kB\n");
    EXPECT_EQ(memorySample(missing.str()), std::nullopt);
    EXPECT_EQ(physicalMemoryBytes(missing.str()), std::nullopt);
}

// The stat line wraps the name in parentheses, so a name that contains ")" ends at the last one on
// the line, not the first. Stopping early would shift the fields that follow, such as the parent
// and the ticks.
TEST(ProcessReaderTest, ReadsNamesHoldingSpacesAndParentheses)
{
    TempDir root;
    test::writeProcess(root,
        { .pid = 42,
            .name = "Web Content (x) )",
            .state = 'R',
            .parentPID = 7,
            .userTicks = 300,
            .systemTicks = 45,
            .residentPages = 1000 });
    test::writeProcess(root, { .pid = 7, .name = "bash", .parentPID = 1, .userTicks = 1, .residentPages = 10 });
    const auto samples = processSample(root.str());
    ASSERT_EQ(samples.size(), 2u);
    const auto web = std::find_if(samples.begin(), samples.end(), [](const auto& s) { return s.pid == 42; });
    ASSERT_NE(web, samples.end());
    EXPECT_EQ(web->name, "Web Content (x) )");
    EXPECT_EQ(web->parentPID, 7);
    EXPECT_EQ(web->cpuTime, 345u);
    // Resident size is stored in pages, and the page size differs between machines, so the
    // expected value asks the system for it.
    EXPECT_EQ(web->residentBytes, 1000u * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
}

TEST(ProcessReaderTest, LeavesOutKernelThreadsAndUnreadableEntries)
{
    TempDir root;
    test::writeProcess(root, { .pid = 2, .name = "kthreadd", .parentPID = 0, .flags = test::fixtureKernelThreadFlag });
    test::writeProcess(
        root, { .pid = 15, .name = "kworker/0:1-events", .parentPID = 2, .flags = test::fixtureKernelThreadFlag });
    // Has parent 0 just like kthreadd, so the kernel thread flag has to tell them apart, not the
    // parent.
    test::writeProcess(root, { .pid = 100, .name = "init", .parentPID = 0 });
    test::writeProcess(root, { .pid = 101, .name = "defunct", .state = 'Z', .parentPID = 100 });
    root.writeFile("proc/102/stat", "102 (truncated\n");
    root.writeFile("proc/103/stat", "103 (short) S 1 2 3\n");
    root.makeDir("proc/104"); // ended between the listing and the read
    root.makeDir("proc/self");
    root.writeFile("proc/meminfo", "MemTotal: 1 kB\n");

    const auto samples = processSample(root.str());
    std::vector<std::int32_t> pids;
    for (const auto& sample : samples) {
        pids.push_back(sample.pid);
    }
    // Sorted first because the order of directory entries is not guaranteed.
    std::sort(pids.begin(), pids.end());
    EXPECT_EQ(pids, (std::vector<std::int32_t> { 100, 101 }));

    const auto counts = processCounts(root.str());
    ASSERT_TRUE(counts);
    // The zombie is part of the total as well as having its own count.
    EXPECT_EQ(counts->total, 2);
    EXPECT_EQ(counts->zombies, 1);
}

TEST(ProcessReaderTest, RepairsNamesCutInsideACharacter)
{
    TempDir root;
    // The kernel cuts names at 15 bytes, here inside the two-byte "é".
    test::writeProcess(root, { .pid = 9, .name = std::string("caf\xC3\xA9-serveur-\xC3", 15) });
    // An empty name is valid and must not cause the process to be dropped.
    test::writeProcess(root, { .pid = 10, .name = "" });
    auto samples = processSample(root.str());
    std::sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].name, "caf\xC3\xA9-serveur-\xEF\xBF\xBD");
    EXPECT_EQ(samples[1].name, "");
}

TEST(ProcessReaderTest, ListsEveryProcessHoweverMany)
{
    TempDir root;
    constexpr int count = 2000;
    for (int pid = 1; pid <= count; ++pid) {
        test::writeProcess(root, { .pid = pid, .name = "p" + std::to_string(pid) });
    }
    EXPECT_EQ(processSample(root.str()).size(), static_cast<std::size_t>(count));
    EXPECT_EQ(processCounts(root.str())->total, count);

    TempDir empty;
    // With no process entries the sample is an empty list, whereas the counts are nullopt rather
    // than zero.
    EXPECT_TRUE(processSample(empty.str()).empty());
    EXPECT_EQ(processCounts(empty.str()), std::nullopt);
}

} // namespace
} // namespace vexo::EngineSystemStatus
