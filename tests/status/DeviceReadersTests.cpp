/*
 * Checks the readers that turn Linux's proc and sys files into samples of network, disks, battery,
 * temperatures and fans. Apart from the network tests, which use a list in memory or the live
 * interfaces, a test writes small text files into a temporary folder, hands that folder to the
 * reader as the root, and compares the result with the numbers written. A reading that can't be
 * had is expected as an empty optional or an empty list rather than a made-up value. Where a root
 * is reused, later writes replace or add to earlier ones, so the order of the steps matters.
 */
#include "core/platform/StatusSamplers.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexo::EngineSystemStatus {
namespace {

using test::TempDir;
using Kind = InterfaceEntry::Kind;

TEST(NetworkReaderTest, BuildsOneSamplePerInterfaceWithCounters)
{
    // Link entries carry the counters and address entries the text, so one interface is spread
    // over several entries that have to be joined by name.
    const std::vector<InterfaceEntry> entries = {
        { "lo", Kind::link, 0u, 0u, std::nullopt },
        { "lo", Kind::address, std::nullopt, std::nullopt, "127.0.0.1" },
        { "eth0", Kind::link, 5000u, 700u, std::nullopt },
        { "wlan0", Kind::link, 10u, 20u, std::nullopt },
        // An address that could not be formatted leaves room for the next one.
        { "eth0", Kind::address, std::nullopt, std::nullopt, std::nullopt },
        { "eth0", Kind::address, std::nullopt, std::nullopt, "192.168.1.20" },
        { "eth0", Kind::address, std::nullopt, std::nullopt, "fe80::1%eth0" },
        // A later link entry of the same name replaces the counters.
        { "wlan0", Kind::link, 30u, 40u, std::nullopt },
        { "docker0", Kind::address, std::nullopt, std::nullopt, "172.17.0.1" },
        { "can0", Kind::other, std::nullopt, std::nullopt, std::nullopt },
    };
    const auto samples = networkSample(entries);
    ASSERT_EQ(samples.size(), 2u) << "lo never moved a byte; docker0 has no counters";
    EXPECT_EQ(samples[0], (NetworkSample { "eth0", 5000u, 700u, "192.168.1.20" }));
    // The counters are replaced, not added: 30 and 40, not 40 and 60. An interface without an
    // address is still listed.
    EXPECT_EQ(samples[1], (NetworkSample { "wlan0", 30u, 40u, std::nullopt }));
}

TEST(NetworkReaderTest, LiveInterfaceListIsWellFormed)
{
    // The number of interfaces depends on the machine, so it isn't checked, and an empty list
    // passes. What must hold is a name and at least one counter above zero.
    for (const auto& sample : networkSample()) {
        EXPECT_FALSE(sample.name.empty());
        EXPECT_TRUE(sample.receivedBytes != 0 || sample.sentBytes != 0);
    }
}

// A fixture root with mount points made as folders under it.
struct MountFixture {
    // Stands in for the file system root. The mount table names paths as the system would, such as
    // /home, and the reader looks for them below this folder.
    TempDir root;

    void mountinfo(const std::string& text) const { root.writeFile("proc/self/mountinfo", text); }
};

TEST(DiskReaderTest, ListsStorageVolumesAndLeavesOutPseudoFileSystems)
{
    MountFixture fixture;
    const auto& root = fixture.root;
    root.makeDir("home");
    root.makeDir("media/USB Stick");
    root.makeDir("proc");
    root.makeDir("run");
    root.makeDir("snap/core/1");
    root.makeDir("var/lib/docker/overlay2/merged");
    root.writeFile("etc/hosts", "127.0.0.1 localhost\n");
    // Of the eight mounts, three are storage. proc, tmpfs, squashfs and the overlay below
    // /var/lib/docker are dropped by type, and /etc/hosts is a single file from device 254:0,
    // which the root mount already covers. The kernel writes a space in a path as \040, so the
    // reader has to decode it to find the USB folder.
    fixture.mountinfo("22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                      "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                      "29 28 0:25 / /run rw,nosuid master:5 - tmpfs tmpfs rw,size=1G\n"
                      "30 28 254:1 / /home rw,relatime - ext4 /dev/vdb rw\n"
                      "31 28 8:17 / /media/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
                      "32 28 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro\n"
                      "33 28 0:50 / /var/lib/docker/overlay2/merged rw - overlay overlay rw\n"
                      "34 28 254:0 /hosts /etc/hosts rw - ext4 /dev/vda rw\n");
    // The kernel's block device records: vda internal, sdb on a USB bus and removable.
    root.writeFile("sys/devices/pci0000:00/virtio1/block/vda/removable", "0\n");
    // This record exists, but no link from 254:1 leads to it below, so the reader can't connect it
    // with /home.
    root.writeFile("sys/devices/pci0000:00/virtio2/block/vdb/removable", "0\n");
    // The partition's folder has no removable file of its own; the flag is in the disk's folder
    // above it. The link for 8:17 points at the partition, so the reader has to look at the parent
    // too.
    root.makeDir("sys/devices/pci0000:00/usb1/1-1/block/sdb/sdb1");
    root.writeFile("sys/devices/pci0000:00/usb1/1-1/block/sdb/removable", "1\n");
    root.makeDir("sys/dev/block");
    // As in the kernel's own tree, these links lead from the major:minor number in the mount table
    // to the device's folder, whose real path shows the bus it hangs on.
    std::filesystem::create_directory_symlink(
        root.path() / "sys/devices/pci0000:00/virtio1/block/vda", root.path() / "sys/dev/block/254:0");
    std::filesystem::create_directory_symlink(
        root.path() / "sys/devices/pci0000:00/usb1/1-1/block/sdb/sdb1", root.path() / "sys/dev/block/8:17");

    // The mount paths that come back are without the fixture's folder, so the first is / and not
    // the temporary path.
    const auto samples = volumes(root.str());
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].mountPath, "/");
    EXPECT_EQ(samples[0].name, "/");
    EXPECT_EQ(samples[0].fileSystem, "ext4");
    EXPECT_TRUE(samples[0].isInternal);
    EXPECT_FALSE(samples[0].isRemovable);
    // The fixture writes no capacities, so they come from the disk that really holds the temporary
    // folder. Just the relations that hold on any machine can be checked.
    EXPECT_GT(samples[0].total, 0u);
    EXPECT_LE(samples[0].available, samples[0].total);
    EXPECT_EQ(samples[0].purgeable, 0u);

    EXPECT_EQ(samples[1].mountPath, "/home");
    EXPECT_FALSE(samples[1].isInternal) << "no device record for 254:1: not known to be internal";

    EXPECT_EQ(samples[2].mountPath, "/media/USB Stick");
    // The name is the last part of the path, after decoding. The root has no such part and keeps /
    // as its name.
    EXPECT_EQ(samples[2].name, "USB Stick");
    EXPECT_EQ(samples[2].fileSystem, "vfat");
    EXPECT_FALSE(samples[2].isInternal);
    EXPECT_TRUE(samples[2].isRemovable);
}

TEST(DiskReaderTest, OverlayRootIsKeptAndOnlyTheTopMountOfAPathCounts)
{
    MountFixture fixture;
    fixture.root.makeDir("data");
    // The later of the two mounts on /data hides the earlier one. It has to be chosen before file
    // systems are filtered by type, or the hidden ext4 disk would be listed. An overlay is kept
    // when it is the root itself, and the malformed last line is skipped without losing the
    // others.
    fixture.mountinfo("100 90 0:60 / / rw - overlay overlay rw,lowerdir=/a\n"
                      "101 100 8:1 / /data rw - ext4 /dev/sda1 rw\n"
                      "102 100 0:70 / /data rw - tmpfs tmpfs rw\n"
                      "bad line\n");
    const auto samples = volumes(fixture.root.str());
    ASSERT_EQ(samples.size(), 1u) << "/data is covered by a tmpfs";
    EXPECT_EQ(samples[0].mountPath, "/");
    EXPECT_EQ(samples[0].fileSystem, "overlay");

    TempDir empty;
    // Without a mount table the list is empty; the reader doesn't throw.
    EXPECT_TRUE(volumes(empty.str()).empty());
}

TEST(DiskReaderTest, ABindMountIsNotASecondDisk)
{
    MountFixture fixture;
    for (const char* folder : { "home", "srv/home", "var/lib/data", "mnt/other" })
        fixture.root.makeDir(folder);
    // Disks are told apart by device number. /srv/home repeats 254:1 from /home and /var/lib/data
    // repeats 254:0 from the root, so the first mount of each stays. 254:2 is new and is listed,
    // which gives three paths in table order.
    fixture.mountinfo("28 1 254:0 / / rw - ext4 /dev/vda rw\n"
                      "30 28 254:1 / /home rw - ext4 /dev/vdb rw\n"
                      "40 28 254:1 / /srv/home rw - ext4 /dev/vdb rw\n"
                      "41 28 254:0 /var/lib/data /var/lib/data rw - ext4 /dev/vda rw\n"
                      "42 28 254:2 / /mnt/other rw - ext4 /dev/vdc rw\n");
    std::vector<std::string> paths;
    for (const auto& sample : volumes(fixture.root.str()))
        paths.push_back(sample.mountPath);
    EXPECT_EQ(paths, (std::vector<std::string> { "/", "/home", "/mnt/other" }));
}

TEST(BatteryReaderTest, MissingBatteryAndDeviceBatteriesGiveNone)
{
    TempDir none;
    EXPECT_FALSE(batterySample(none.str()));

    TempDir mainsOnly;
    // Neither supply powers the machine from a charge: one is the mains, the other a battery whose
    // scope says it belongs to a peripheral. Its 40 percent must not be shown as the computer's.
    mainsOnly.writeFile("sys/class/power_supply/AC/type", "Mains\n");
    mainsOnly.writeFile("sys/class/power_supply/AC/online", "1\n");
    mainsOnly.writeFile("sys/class/power_supply/hidpp_battery_0/type", "Battery\n");
    mainsOnly.writeFile("sys/class/power_supply/hidpp_battery_0/scope", "Device\n");
    mainsOnly.writeFile("sys/class/power_supply/hidpp_battery_0/capacity", "40\n");
    EXPECT_FALSE(batterySample(mainsOnly.str()));
}

TEST(BatteryReaderTest, ReadsChargeStateHealthAndTimeLeft)
{
    TempDir root;
    const std::string bat = "sys/class/power_supply/BAT0/";
    root.writeFile(bat + "type", "Battery\n");
    root.writeFile(bat + "status", "Discharging\n");
    // The charge is 30000000 / 40000000 = 75 percent. At a draw of 10000000 the remaining energy
    // lasts 3 hours, so 10800 seconds are expected as long as no file states the time directly.
    root.writeFile(bat + "energy_now", "30000000\n");
    root.writeFile(bat + "energy_full", "40000000\n");
    root.writeFile(bat + "power_now", "10000000\n");
    root.writeFile(bat + "cycle_count", "123\n");
    root.writeFile("sys/class/power_supply/AC/type", "Mains\n");
    root.writeFile("sys/class/power_supply/AC/online", "0\n");

    auto sample = batterySample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->percent.value(), 75.0);
    EXPECT_EQ(sample->powerState, BatterySample::PowerState::onBattery);
    EXPECT_EQ(sample->cycleCount, 123);
    // No health file was written, so the value is absent rather than guessed from the energy
    // figures.
    EXPECT_EQ(sample->health, std::nullopt);
    EXPECT_DOUBLE_EQ(sample->secondsLeft.value(), 3 * 3600.0);

    // The kernel's own estimate takes precedence: 5400 seconds replace the computed 10800,
    // although the energy and power files are still there.
    root.writeFile(bat + "time_to_empty_now", "5400\n");
    EXPECT_DOUBLE_EQ(batterySample(root.str())->secondsLeft.value(), 5400.0);

    // The estimate file from the step above still exists, so the reader has to go by the status
    // and ignore it.
    root.writeFile(bat + "status", "Charging\n");
    sample = batterySample(root.str());
    EXPECT_EQ(sample->powerState, BatterySample::PowerState::charging);
    EXPECT_EQ(sample->secondsLeft, std::nullopt) << "no running-time estimate while charging";

    // A full or paused battery is neither charging nor draining. With the mains online the machine
    // counts as running on power.
    root.writeFile(bat + "status", "Not charging\n");
    root.writeFile("sys/class/power_supply/AC/online", "1\n");
    EXPECT_EQ(batterySample(root.str())->powerState, BatterySample::PowerState::onPower);
}

TEST(BatteryReaderTest, ChargeCountersCapacityFileOrNoPercent)
{
    TempDir root;
    const std::string ups = "sys/class/power_supply/ups0/";
    // A UPS counts as a battery as well. It reports charge instead of energy, and the ratio works
    // the same way: 2500000 / 5000000 = 50 percent.
    root.writeFile(ups + "type", "UPS\n");
    root.writeFile(ups + "health", "Good\n");
    root.writeFile(ups + "charge_now", "2500000\n");
    root.writeFile(ups + "charge_full", "5000000\n");
    EXPECT_DOUBLE_EQ(batterySample(root.str())->percent.value(), 50.0);
    EXPECT_EQ(batterySample(root.str())->health, "Good");

    // A full charge of 0 can't be divided by, so the reader falls back to the capacity file and
    // its 64.
    root.writeFile(ups + "charge_full", "0\n");
    root.writeFile(ups + "capacity", "64\n");
    EXPECT_DOUBLE_EQ(batterySample(root.str())->percent.value(), 64.0);

    std::filesystem::remove(root.path() / (ups + "capacity"));
    const auto sample = batterySample(root.str());
    ASSERT_TRUE(sample) << "a power source without capacities is still a battery";
    EXPECT_EQ(sample->percent, std::nullopt);
    // There is no status file and no mains supply here, and that reads as running on battery.
    EXPECT_EQ(sample->powerState, BatterySample::PowerState::onBattery);
}

TEST(ThermalReaderTest, TheHighestReachedTripDecidesTheState)
{
    struct Trip {
        std::string type;
        std::string temperature;
    };
    struct Case {
        std::string zoneTemperature;
        std::vector<Trip> trips;
        std::optional<ThermalState> expected;
    };
    // A trip is reached when the zone is at or above it, so exactly 60000 is already fair. At
    // 90000 both active and passive are reached, and the more severe passive gives serious. Below
    // the first trip, or with no trips, the state is nominal.
    const std::vector<Case> cases = {
        { "45000", { { "active", "60000" }, { "passive", "85000" }, { "critical", "105000" } }, ThermalState::nominal },
        { "60000", { { "active", "60000" }, { "passive", "85000" }, { "critical", "105000" } }, ThermalState::fair },
        { "90000", { { "active", "60000" }, { "passive", "85000" }, { "critical", "105000" } }, ThermalState::serious },
        { "105000", { { "active", "60000" }, { "passive", "85000" }, { "critical", "105000" } },
            ThermalState::critical },
        { "96000", { { "hot", "95000" } }, ThermalState::critical },
        // Unused trip points read 0 and are never "reached".
        { "30000", { { "passive", "0" }, { "critical", "-274000" } }, ThermalState::nominal },
        { "50000", {}, ThermalState::nominal },
    };
    for (const auto& testCase : cases) {
        // A fresh root for each case, because trip files left from a longer list would otherwise
        // count in the next one.
        TempDir root;
        const std::string zone = "sys/class/thermal/thermal_zone0/";
        root.writeFile(zone + "temp", testCase.zoneTemperature + "\n");
        for (std::size_t index = 0; index < testCase.trips.size(); ++index) {
            const std::string trip = zone + "trip_point_" + std::to_string(index);
            root.writeFile(trip + "_type", testCase.trips[index].type + "\n");
            root.writeFile(trip + "_temp", testCase.trips[index].temperature + "\n");
        }
        // A cooling device sits beside the zones in the same folder and has to be passed over.
        root.makeDir("sys/class/thermal/cooling_device0");
        EXPECT_EQ(thermalState(root.str()), testCase.expected) << testCase.zoneTemperature;
    }
}

TEST(ThermalReaderTest, WorstZoneWinsAndNoZoneIsUnknown)
{
    TempDir root;
    // This zone has no trips and is nominal. The next is at 99000, past its passive trip of 95000,
    // and the third has no temperature and is skipped, so serious is the worst of what remains.
    root.writeFile("sys/class/thermal/thermal_zone0/temp", "40000\n");
    root.writeFile("sys/class/thermal/thermal_zone1/temp", "99000\n");
    root.writeFile("sys/class/thermal/thermal_zone1/trip_point_0_type", "passive\n");
    root.writeFile("sys/class/thermal/thermal_zone1/trip_point_0_temp", "95000\n");
    root.writeFile("sys/class/thermal/thermal_zone2/type", "unreadable temperature\n");
    EXPECT_EQ(thermalState(root.str()), ThermalState::serious);

    TempDir none;
    EXPECT_EQ(thermalState(none.str()), std::nullopt);
    none.writeFile("sys/class/thermal/thermal_zone0/type", "acpitz\n");
    EXPECT_EQ(thermalState(none.str()), std::nullopt) << "a zone without a temperature says nothing";
}

// One hwmon device under /sys/class/hwmon: its driver's name and its files.
void writeSensorDevice(const TempDir& root, const std::string& device, const std::string& name,
    const std::vector<std::pair<std::string, std::string>>& files)
{
    // The reader identifies a device by the driver name in this file, not by the number of its
    // folder, which can change between starts.
    const std::string folder = "sys/class/hwmon/" + device + "/";
    root.writeFile(folder + "name", name + "\n");
    for (const auto& [file, contents] : files)
        root.writeFile(folder + file, contents + "\n");
}

TEST(SensorReaderTest, ALaptopGivesPackageGraphicsBatteryFanAndPower)
{
    TempDir root;
    writeSensorDevice(root, "hwmon0", "acpitz", { { "temp1_input", "45000" } });
    // Core 1 is hotter at 63000, but the package reading is preferred when there is one, so 61
    // degrees are expected. The files hold thousandths of a degree.
    writeSensorDevice(root, "hwmon1", "coretemp",
        { { "temp1_label", "Package id 0" }, { "temp1_input", "61000" }, { "temp2_label", "Core 0" },
            { "temp2_input", "58000" }, { "temp3_label", "Core 1" }, { "temp3_input", "63000" } });
    // A second fan header with nothing on it reads 0.
    writeSensorDevice(root, "hwmon2", "thinkpad", { { "fan1_input", "2450" }, { "fan2_input", "0" } });
    writeSensorDevice(root, "hwmon3", "BAT0", { { "temp1_input", "31500" } });
    // Power is given in millionths of a watt, so 23400000 reads as 23.4.
    writeSensorDevice(root, "hwmon4", "power_meter", { { "power1_average", "23400000" } });
    // The graphics card's own power is not the machine's.
    writeSensorDevice(root, "hwmon10", "amdgpu",
        { { "temp1_label", "edge" }, { "temp1_input", "52000" }, { "power1_average", "15500000" } });
    // With a driver for the processor, its thermal zone adds nothing.
    root.writeFile("sys/class/thermal/thermal_zone0/type", "x86_pkg_temp\n");
    root.writeFile("sys/class/thermal/thermal_zone0/temp", "99000\n");

    // One sample gathers the readings of the different drivers. The fan with 0 is left out of the
    // count, and the zone's 99 degrees must not replace the processor driver's 61.
    const auto sample = thermalSample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->cpuCelsius, 61.0);
    EXPECT_EQ(sample->gpuCelsius, 52.0);
    EXPECT_EQ(sample->batteryCelsius, 31.5);
    EXPECT_EQ(sample->fanRPM, 2450);
    EXPECT_EQ(sample->fanCount, 1);
    EXPECT_EQ(sample->systemWatts, 23.4);
}

TEST(SensorReaderTest, TheProcessorReadingFollowsWhatEachDriverNames)
{
    struct Case {
        std::string driver;
        std::vector<std::pair<std::string, std::string>> files;
        std::optional<double> expected;
    };
    // The expected value shows the order of preference within a driver. Tdie at 60 wins over Tctl
    // at 70, but Tctl is used when it stands alone. An nvme temperature is a drive's and never the
    // processor's.
    const std::vector<Case> cases = {
        // AMD: the die, not the control value with its fan offset.
        { "k10temp",
            { { "temp1_label", "Tctl" }, { "temp1_input", "70000" }, { "temp2_label", "Tdie" },
                { "temp2_input", "60000" }, { "temp3_label", "Tccd1" }, { "temp3_input", "55000" } },
            60.0 },
        { "k10temp", { { "temp1_label", "Tctl" }, { "temp1_input", "48250" } }, 48.25 },
        // Without a package reading, the hottest core; one not attached reads -128.
        { "coretemp",
            { { "temp1_label", "Package id 0" }, { "temp1_input", "-128000" }, { "temp2_label", "Core 0" },
                { "temp2_input", "41000" }, { "temp3_label", "Core 1" }, { "temp3_input", "47000" } },
            47.0 },
        // Numbered past a gap, unlabelled: the first reading.
        { "zenpower", { { "temp2_input", "39000" }, { "temp5_input", "44000" } }, 39.0 },
        { "nvme", { { "temp1_input", "38000" } }, std::nullopt },
    };
    for (const auto& testCase : cases) {
        TempDir root;
        writeSensorDevice(root, "hwmon0", testCase.driver, testCase.files);
        const auto sample = thermalSample(root.str());
        // With no usable reading there is no sample at all, as for nvme, so a missing sample and a
        // missing processor value are treated alike.
        EXPECT_EQ(sample ? sample->cpuCelsius : std::nullopt, testCase.expected) << testCase.driver;
    }
}

TEST(SensorReaderTest, FansAreCountedWhileTheyTurnAndTheFastestIsShown)
{
    TempDir root;
    // Two of these four headers turn, and the other device adds a third fan. The count runs over
    // both devices, and the speed shown is the highest of 1200, 850 and 3100, not a sum or a mean.
    writeSensorDevice(root, "hwmon0", "nct6775",
        { { "fan1_input", "1200" }, { "fan2_input", "0" }, { "fan3_input", "850" }, { "fan4_input", "0" } });
    writeSensorDevice(root, "hwmon1", "dell_smm", { { "fan1_input", "3100" } });
    const auto sample = thermalSample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->fanRPM, 3100);
    EXPECT_EQ(sample->fanCount, 3);
    EXPECT_EQ(sample->cpuCelsius, std::nullopt);
    EXPECT_EQ(sample->systemWatts, std::nullopt);

    TempDir still;
    writeSensorDevice(still, "hwmon0", "nct6775", { { "fan1_input", "0" } });
    EXPECT_EQ(thermalSample(still.str()), std::nullopt) << "a header that reads 0 is no fan";
}

TEST(SensorReaderTest, ThermalZonesStandInWhenNoDriverReports)
{
    TempDir root;
    // There is no hwmon folder here, so the zones are matched by type instead: one names the
    // processor, one the graphics. The acpitz zone is the hottest at 90 degrees but names neither,
    // so it is ignored.
    root.writeFile("sys/class/thermal/thermal_zone0/type", "cpu-thermal\n");
    root.writeFile("sys/class/thermal/thermal_zone0/temp", "48500\n");
    root.writeFile("sys/class/thermal/thermal_zone1/type", "gpu-thermal\n");
    root.writeFile("sys/class/thermal/thermal_zone1/temp", "44000\n");
    root.writeFile("sys/class/thermal/thermal_zone2/type", "acpitz\n");
    root.writeFile("sys/class/thermal/thermal_zone2/temp", "90000\n");
    const auto sample = thermalSample(root.str());
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->cpuCelsius, 48.5);
    EXPECT_EQ(sample->gpuCelsius, 44.0);
    EXPECT_EQ(sample->batteryCelsius, std::nullopt);
    EXPECT_EQ(sample->fanRPM, std::nullopt);
}

TEST(SensorReaderTest, AMachineWithoutSensorsHasNoSample)
{
    // Like this build machine: no hwmon folder, no thermal zone.
    TempDir none;
    EXPECT_EQ(thermalSample(none.str()), std::nullopt);
    // Zones and drivers that say nothing about the processor, graphics,
    // battery, fans or power.
    TempDir quiet;
    quiet.writeFile("sys/class/thermal/thermal_zone0/type", "acpitz\n");
    quiet.writeFile("sys/class/thermal/thermal_zone0/temp", "40000\n");
    writeSensorDevice(quiet, "hwmon0", "nvme", { { "temp1_input", "38000" } });
    // A processor driver whose file holds no number gives no reading. Taking it as 0 degrees would
    // produce a sample where none is expected.
    writeSensorDevice(quiet, "hwmon1", "coretemp", { { "temp1_input", "unreadable" } });
    EXPECT_EQ(thermalSample(quiet.str()), std::nullopt);
}

} // namespace
} // namespace vexo::EngineSystemStatus
