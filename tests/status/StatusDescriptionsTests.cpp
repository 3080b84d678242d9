/*
 * Checks the functions that turn raw readings into displayable values: counter pairs into CPU,
 * network and process rates, trash folders into a byte size, and numbers or states into short
 * texts. The rate functions take an earlier and a later sample and must cope with counters that
 * stand still, wrap or run backwards. The trash and battery tests build small file trees in
 * temporary folders and pass the folder in as home or root. A recurring rule is that an unknown
 * value stays absent, while a known nothing is zero or an empty list.
 */
#include "core/status/EngineSystemStatus.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vexo::EngineSystemStatus {
namespace {

using test::TempDir;

// Mind the differing pairs: the first two arguments are busy and idle ticks, but each entry of
// cores is busy and total.
CPUSample cpu(std::uint64_t busy, std::uint64_t idle, std::vector<std::pair<std::uint64_t, std::uint64_t>> cores = {})
{
    CPUSample sample;
    sample.totalTicks = busy + idle;
    sample.idleTicks = idle;
    for (const auto& [coreBusy, coreTotal] : cores) {
        sample.perCoreBusyTicks.push_back(coreBusy);
        sample.perCoreTotalTicks.push_back(coreTotal);
    }
    return sample;
}

TEST(CpuUsageTest, BusyShareOfTheMachineAndOfEachProcessor)
{
    // Machine: the total grows from 1000 to 2000 and idle from 900 to 1600, so 300 of 1000 ticks
    // were busy, 30 percent. Processor 0 gained 300 busy of 500, processor 1 gained 0 of 500.
    // Processor 2 gained no ticks, where a plain division would be 0 / 0.
    const auto usage = cpuUsage(cpu(100, 900, { { 50, 500 }, { 50, 500 }, { 0, 0 } }),
        cpu(400, 1600, { { 350, 1000 }, { 50, 1000 }, { 0, 0 } }));
    ASSERT_TRUE(usage);
    EXPECT_DOUBLE_EQ(usage->totalPercent, 30.0);
    ASSERT_EQ(usage->perCorePercent.size(), 3u);
    EXPECT_DOUBLE_EQ(usage->perCorePercent[0], 60.0);
    EXPECT_DOUBLE_EQ(usage->perCorePercent[1], 0.0);
    EXPECT_DOUBLE_EQ(usage->perCorePercent[2], 0.0) << "a processor whose total did not move shows 0";

    EXPECT_EQ(cpuUsage(cpu(100, 900), cpu(100, 900)), std::nullopt) << "no tick passed: no usage at all";
}

TEST(CpuUsageTest, CountersThatWentBackwardsStayWithinBounds)
{
    // Idle went backwards while the total moved on: the wrapped idle delta is huge.
    const auto usage = cpuUsage(cpu(100, 900, { { 100, 1000 } }), cpu(300, 800, { { 300, 900 } }));
    ASSERT_TRUE(usage);
    // Counters like these have no correct percentage, so just the range is checked. The
    // processor's own total also shrinks, from 1000 to 900, while its busy count grows.
    EXPECT_GE(usage->totalPercent, 0.0);
    EXPECT_LE(usage->totalPercent, 100.0);
    ASSERT_EQ(usage->perCorePercent.size(), 1u);
    EXPECT_GE(usage->perCorePercent[0], 0.0);
    EXPECT_LE(usage->perCorePercent[0], 100.0);
    // Fewer processors in the later sample: only the common ones are compared.
    EXPECT_EQ(cpuUsage(cpu(0, 0, { { 0, 0 }, { 0, 0 } }), cpu(10, 10, { { 10, 20 } }))->perCorePercent.size(), 1u);
}

TEST(NetworkDescriptionsTest, RatesFromTwoSamplesIncludingAWrappedCounter)
{
    // The wlan0 counter sits 296 bytes below 2^32. It wraps and ends at 1048280, so it moved 296 +
    // 1048280 = 1048576 bytes, 1 MiB in half a second. Treating the smaller later value as a
    // restart or a negative step would give another rate.
    const std::vector<NetworkSample> earlier = {
        { "eth0", 1000, 0, "10.0.0.2" },
        { "wlan0", 4294967000u, 500, std::nullopt },
        { "gone0", 1, 1, std::nullopt },
    };
    const std::vector<NetworkSample> later = {
        { "new0", 5000, 5000, std::nullopt },
        { "wlan0", 1048280u, 500, "192.168.1.4" },
        { "eth0", 1000 + 2097152, 524288, "10.0.0.2" },
    };
    const auto interfaces = networkDescriptions(earlier, later, 0.5);
    ASSERT_EQ(interfaces.size(), 2u) << "interfaces in only one sample are left out";
    // The result follows the order of the later sample, so wlan0 comes before eth0 although the
    // earlier sample lists them the other way round.
    EXPECT_EQ(interfaces[0].name, "wlan0");
    EXPECT_DOUBLE_EQ(interfaces[0].rxRateMBs.value(), 1048576.0 / 0.5 / 1048576.0);
    EXPECT_DOUBLE_EQ(interfaces[0].txRateMBs.value(), 0.0);
    EXPECT_EQ(interfaces[0].ip, "192.168.1.4");
    EXPECT_EQ(interfaces[1].name, "eth0");
    // 2097152 bytes are 2 MiB, and over 0.5 s that makes 4 per second; the 524288 bytes sent make
    // 1.
    EXPECT_DOUBLE_EQ(interfaces[1].rxRateMBs.value(), 4.0);
    EXPECT_DOUBLE_EQ(interfaces[1].txRateMBs.value(), 1.0);

    // Without a positive time span no rate can be formed, so the list is empty rather than filled
    // with infinite or negative rates.
    EXPECT_TRUE(networkDescriptions(earlier, later, 0).empty());
    EXPECT_TRUE(networkDescriptions(earlier, later, -1).empty());
}

ProcessSample process(std::int32_t pid, std::uint64_t cpuTime, std::uint64_t resident = 0, std::string name = "p")
{
    return ProcessSample { pid, 1, std::move(name), cpuTime, resident };
}

TEST(ProcessDescriptionsTest, EachProcessGetsItsOwnShareOfOneCore)
{
    // 100 ticks per second over 0.5 s: one core offers 50 ticks.
    const std::vector<ProcessSample> earlier = { process(1, 1000), process(2, 500), process(3, 10), process(9, 100) };
    // Against the 50 ticks on offer, pid 1 used 25 (50 percent) and pid 2 used 100 (200 percent,
    // so shares may pass 100). Pid 3 has less CPU time than before, which means another process
    // now has the id, and it counts as 0. Pid 4 has no earlier sample, so its 80 ticks cannot be
    // placed in the interval and it shows 0 too.
    const std::vector<ProcessSample> later = {
        process(1, 1025, 4096, "half"),
        process(2, 600, 0, "two cores"),
        process(3, 5, 0, "reused id"),
        process(4, 80, 0, "started"),
    };
    const auto processes = processDescriptions(earlier, later, 40.0, 0.5, 100, 8192);
    ASSERT_EQ(processes.size(), 4u) << "a process that ended is not listed";
    // Sorted by CPU share, highest first, not in sample order.
    EXPECT_EQ(processes[0].name, "two cores");
    EXPECT_DOUBLE_EQ(processes[0].cpu.value(), 200.0);
    EXPECT_EQ(processes[1].name, "half");
    EXPECT_DOUBLE_EQ(processes[1].cpu.value(), 50.0);
    // 4096 resident bytes of the 8192 passed as the machine's memory.
    EXPECT_DOUBLE_EQ(processes[1].memory.value(), 50.0);
    EXPECT_EQ(processes[1].memoryBytes, 4096u);
    EXPECT_EQ(processes[1].pid, 1);
    EXPECT_EQ(processes[1].ppid, 1);
    EXPECT_EQ(processes[1].command, std::nullopt);
    // Stable order among the zeros: as in the later sample.
    EXPECT_EQ(processes[2].name, "reused id");
    EXPECT_DOUBLE_EQ(processes[2].cpu.value(), 0.0);
    EXPECT_EQ(processes[3].name, "started");
    EXPECT_DOUBLE_EQ(processes[3].cpu.value(), 0.0);
}

TEST(ProcessDescriptionsTest, UnknownMachineUsageOrMemoryLeaveSharesOut)
{
    const std::vector<ProcessSample> earlier = { process(1, 0), process(2, 0) };
    const std::vector<ProcessSample> later = { process(1, 30, 0, "a"), process(2, 60, 0, "b") };
    // The tick counts did move, by 30 and 60, yet an absent machine usage makes both shares 0. If
    // they were still computed, "b" would sort ahead of "a". Without a memory total the memory
    // share is absent, but the byte count is still reported.
    const auto processes = processDescriptions(earlier, later, std::nullopt, 0.4, 100, std::nullopt);
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0].name, "a") << "all zero: the sample order stays";
    EXPECT_DOUBLE_EQ(processes[0].cpu.value(), 0.0);
    EXPECT_DOUBLE_EQ(processes[1].cpu.value(), 0.0);
    EXPECT_EQ(processes[0].memory, std::nullopt);
    EXPECT_EQ(processes[0].memoryBytes, 0u);

    // An elapsed time of 0 gives a share of 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(processDescriptions(earlier, later, 10.0, 0, 100, 1)[0].cpu.value(), 0.0);
}

TEST(TrashSizeTest, SumsRegularFilesOfBothTrashFoldersSkippingHiddenOnes)
{
    TempDir home;
    EXPECT_EQ(trashSize(home.str()), 0u) << "no Trash folder: nothing in the Trash";

    home.makeDir(".local/share/Trash/files");
    EXPECT_EQ(trashSize(home.str()), 0u);

    // The expected size is the space allocated on disk, not the file length: st_blocks counts
    // units of 512 bytes. Asking the file system keeps the test independent of its block size.
    const auto blocksOf = [](const std::filesystem::path& path) {
        struct stat info = {};
        ::lstat(path.c_str(), &info);
        return static_cast<std::uint64_t>(info.st_blocks) * 512;
    };
    const auto file = home.writeFile(".local/share/Trash/files/report.pdf", std::string(10000, 'x'));
    const auto nested = home.writeFile(".local/share/Trash/files/photos/ete\xCC\x81.jpg", std::string(5000, 'y'));
    // Hidden entries are skipped, and a hidden folder takes everything below it along, even files
    // with visible names. The info folder beside files holds records about the trashed items and
    // is not part of the sum.
    home.writeFile(".local/share/Trash/files/.hidden", std::string(8000, 'z'));
    home.writeFile(".local/share/Trash/files/.hidden-folder/inside", std::string(8000, 'z'));
    home.writeFile(".local/share/Trash/info/report.pdf.trashinfo", std::string(9000, 'i'));
    // Following this link would add the contents of /usr to the sum.
    std::filesystem::create_symlink("/usr", home.path() / ".local/share/Trash/files/link");
    const auto old = home.writeFile(".Trash/old.txt", std::string(3000, 'o'));
    EXPECT_EQ(trashSize(home.str()), blocksOf(file) + blocksOf(nested) + blocksOf(old));
}

TEST(TrashSizeTest, AMissingTrashIsEmptyAndOnlyAnUnreadableOneIsUnknown)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        // Absent: the size is unknown.
        std::optional<bool> holdsData;
    };
    // False stands for a known size of zero, true for a known size above zero. In the last case
    // writeFile puts a plain file where the folder belongs, so something exists there but cannot
    // be listed, and the size is unknown.
    const std::vector<Case> cases {
        { "a Trash without its files folder", { ".local/share/Trash/info/a.trashinfo" }, false },
        { "only the older .Trash", { ".Trash/a.bin" }, true },
        { "files/ is a file, not a folder", { ".local/share/Trash/files" }, std::nullopt },
    };
    for (const Case& one : cases) {
        TempDir home;
        for (const std::string& file : one.files)
            home.writeFile(file, std::string(100, 'x'));
        const std::optional<std::uint64_t> size = trashSize(home.str());
        // Compares known with known first; the amount is looked at further down when there is one.
        ASSERT_EQ(size.has_value(), one.holdsData.has_value()) << one.name;
        if (size) {
            EXPECT_EQ(*size > 0, *one.holdsData) << one.name;
        }
    }
}

TEST(TrashSizeTest, ATrashThatCannotBeListedHasNoSize)
{
    // Root is not held back by permission bits, so the folder would be listed and a size returned.
    if (test::runningAsRoot())
        GTEST_SKIP() << "root lists every folder";
    TempDir home;
    home.writeFile(".local/share/Trash/files/a.bin", "x");
    std::filesystem::permissions(home.path() / ".local/share/Trash/files", std::filesystem::perms::none);
    EXPECT_EQ(trashSize(home.str()), std::nullopt);
    // Access is given back before home goes out of scope, because the file inside cannot be
    // deleted while its folder is closed. The check above is an EXPECT, which carries on after a
    // failure, so this line is still reached.
    std::filesystem::permissions(home.path() / ".local/share/Trash/files", std::filesystem::perms::owner_all);
}

TEST(TrashSizeTest, OnlyHiddenFilesGiveZero)
{
    TempDir home;
    home.writeFile(".Trash/.DS_Store", std::string(5000, 'x'));
    EXPECT_EQ(trashSize(home.str()), 0u);
}

TEST(TrashSizeTest, StopsAtTheEntryLimitAcrossBothFolders)
{
    TempDir home;
    std::uint64_t block = 0;
    // Six files of one byte each, three per folder. They take up equal space, so the block value
    // from the last one measured stands for all of them.
    for (const std::string name : { "a", "b", "c" }) {
        home.writeFile(".Trash/" + name, "x");
        const auto file = home.writeFile(".local/share/Trash/files/" + name, "x");
        struct stat info = {};
        ::lstat(file.c_str(), &info);
        block = static_cast<std::uint64_t>(info.st_blocks) * 512;
    }
    // If such a small file took no blocks, the comparisons below would be 0 against 0 and prove
    // nothing.
    ASSERT_GT(block, 0u);
    // Neither folder holds four files, so reaching exactly four shows that the count carries over
    // from one folder to the next. A limit applied to each folder separately would let all six
    // through.
    EXPECT_EQ(trashSize(home.str(), 4), 4 * block);
    EXPECT_EQ(trashSize(home.str(), 0), 0u);
    EXPECT_EQ(trashSize(home.str()), 6 * block);
}

TEST(StatusTextsTest, DurationTextsInDaysHoursAndMinutes)
{
    // Leftover seconds are dropped, not rounded: 119 is still "1m". Anything under a minute also
    // reads "1m", and a part that is zero is left out, so 86460 seconds become "1d 1m" with no
    // hours.
    const std::vector<std::pair<double, std::string>> cases = {
        { 0, "1m" },
        { 59.9, "1m" },
        { 60, "1m" },
        { 119, "1m" },
        { 3600, "1h" },
        { 3660, "1h 1m" },
        { 86400, "1d" },
        { 86400 + 60, "1d 1m" },
        { 2 * 86400 + 3 * 3600 + 5 * 60 + 59, "2d 3h 5m" },
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(durationText(seconds), text) << seconds;
    }
    // A battery estimate from odd counters can be far beyond any clock.
    for (const double seconds : { 1e30, 1e300 }) {
        const auto text = durationText(seconds);
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("d")) << text;
    }
}

TEST(StatusTextsTest, PressureLevelsAndLookupFallback)
{
    // No lookup is set here, so the built-in English is used. Levels 1, 2 and 4 have words of
    // their own; 3 lies between them and takes the numbered form.
    const StatusTexts english;
    EXPECT_EQ(pressureLabel(std::nullopt, english), std::nullopt);
    EXPECT_EQ(pressureLabel(1, english), "Normal");
    EXPECT_EQ(pressureLabel(2, english), "Elevated");
    EXPECT_EQ(pressureLabel(4, english), "Critical");
    EXPECT_EQ(pressureLabel(3, english), "Level 3");

    StatusTexts german;
    // The number arrives as a text argument next to the key, so the lookup puts it into its own
    // sentence.
    german.localized = [](std::string_view key, const std::vector<std::string>& arguments) {
        return key == "Level %d" ? "Stufe " + arguments.at(0) : std::string(key);
    };
    EXPECT_EQ(pressureLabel(3, german), "Stufe 3");
    EXPECT_EQ(pressureLabel(1, german), "Normal") << "the three words are not looked up";
}

TEST(StatusTextsTest, ThermalSensorAndBatteryTexts)
{
    // The state is carried by the note alone; value and unit stay absent because there is no
    // number to show.
    const auto sensors = thermalSensors(ThermalState::serious);
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_EQ(sensors[0].label, "Thermal state");
    EXPECT_EQ(sensors[0].note, "Serious");
    EXPECT_EQ(sensors[0].value, std::nullopt);
    EXPECT_EQ(sensors[0].unit, std::nullopt);
    // An unknown state still gives one row, just without a note.
    EXPECT_EQ(thermalSensors(std::nullopt).at(0).note, std::nullopt);
    EXPECT_EQ(thermalSensors(ThermalState::nominal).at(0).note, "Nominal");

    TempDir root;
    const std::string bat = "sys/class/power_supply/BAT1/";
    root.writeFile(bat + "type", "Battery\n");
    root.writeFile(bat + "status", "Discharging\n");
    root.writeFile(bat + "capacity", "85\n");
    // Given in seconds: 9000 / 3600 is 2 hours with 1800 seconds left, hence "2h 30m".
    root.writeFile(bat + "time_to_empty_now", "9000\n");
    const auto battery = batterySnapshot(root.str());
    ASSERT_TRUE(battery);
    EXPECT_EQ(battery->status, "On battery");
    EXPECT_EQ(battery->timeLeft, "2h 30m");
    // The capacity file written above does not fill the field of the same name.
    EXPECT_EQ(battery->capacity, std::nullopt);
    // The time_to_empty_now file is still there with 9000 in it, so the absent time below is due
    // to the status alone.
    root.writeFile(bat + "status", "Full\n");
    EXPECT_EQ(batterySnapshot(root.str())->status, "On power");
    EXPECT_EQ(batterySnapshot(root.str())->timeLeft, std::nullopt);
    TempDir none;
    EXPECT_EQ(batterySnapshot(none.str()), std::nullopt);
}

} // namespace
} // namespace vexo::EngineSystemStatus
