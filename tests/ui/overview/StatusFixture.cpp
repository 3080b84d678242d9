#include "ui/overview/StatusFixture.h"

namespace vexo::uitest {
namespace {

constexpr std::uint64_t gigabyte = 1'000'000'000;

SystemStatus::ProcessSample process(std::int64_t pid, const char* name, double cpu, std::uint64_t bytes)
{
    SystemStatus::ProcessSample sample;
    sample.pid = pid;
    sample.name = name;
    sample.cpu = cpu;
    sample.memory = static_cast<double>(bytes) / static_cast<double>(16 * gigabyte) * 100;
    sample.memoryBytes = bytes;
    return sample;
}

SystemStatus::Disk disk(const char* mount, const char* device, std::uint64_t used, std::uint64_t total,
    const char* fileSystem, bool external)
{
    SystemStatus::Disk disk;
    disk.mount = mount;
    disk.device = device;
    disk.used = used;
    disk.total = total;
    disk.usedPercent = static_cast<double>(used) / static_cast<double>(total) * 100;
    disk.fstype = fileSystem;
    disk.external = external;
    return disk;
}

SystemStatus::NetworkInterface interface(const char* name, double received, double sent, const char* address)
{
    SystemStatus::NetworkInterface interface;
    interface.name = name;
    interface.rxRateMBs = received;
    interface.txRateMBs = sent;
    interface.ip = address;
    return interface;
}

} // namespace

SystemStatus fixtureStatus()
{
    SystemStatus status;
    status.host = "atelier";
    status.uptime = "3d 4h 12m";
    status.hardware = made<SystemStatus::Hardware>([](auto& hardware) {
        hardware.model = "Framework Laptop 13";
        hardware.cpuModel = "AMD Ryzen 7 7840U";
        hardware.totalRAM = "32 GB";
        hardware.diskSize = "1 TB";
        hardware.osVersion = "Linux 6.1.0";
    });
    status.healthScore = 82;
    status.healthScoreMessage = "Memory use is high, which slows the machine down.";
    status.cpu = made<SystemStatus::CPU>([](auto& cpu) {
        cpu.usage = 23.4;
        cpu.load1 = 1.25;
        cpu.load5 = 0.98;
        cpu.load15 = 0.7;
        cpu.coreCount = 8;
    });
    status.memory = made<SystemStatus::Memory>([](auto& memory) {
        memory.used = 21'500'000'000;
        memory.total = 32 * gigabyte;
        memory.usedPercent = 67.2;
    });
    status.disks = std::vector<SystemStatus::Disk> {
        disk("/media/backup", "backup", 1'700 * gigabyte, 2'000 * gigabyte, "exfat", true),
        disk("/", "nvme0n1p2", 612 * gigabyte, 1'000 * gigabyte, "ext4", false),
        disk("/home", "nvme0n1p3", 95 * gigabyte, 100 * gigabyte, "btrfs", false),
    };
    status.trashSize = 1'234'000'000;
    std::vector<SystemStatus::ProcessSample> processes;
    const char* names[] = { "firefox-esr", "gnome-shell", "Xwayland", "code", "pipewire", "tracker-miner-fs-3",
        "evolution-data-server", "systemd", "NetworkManager", "gvfsd", "dbus-daemon", "thunderbird", "bash", "sshd" };
    double cpu = 98.6;
    std::int64_t pid = 1200;
    for (const char* name : names) {
        processes.push_back(process(pid, name, cpu, static_cast<std::uint64_t>(cpu * 40'000'000)));
        cpu /= 1.7;
        pid += 37;
    }
    status.topProcesses = processes;
    status.zombieCount = 0;
    status.processAlerts = std::vector<SystemStatus::ProcessAlert> { made<SystemStatus::ProcessAlert>([](auto& alert) {
        alert.pid = 1200;
        alert.name = "firefox-esr";
        alert.cpu = 98.6;
        alert.message = "firefox-esr is using close to a full CPU core.";
    }) };
    status.processStale = false;
    status.processCollectedAt = "16 Dec 2026 at 09:41";
    status.batteries = std::vector<SystemStatus::Battery> { made<SystemStatus::Battery>([](auto& battery) {
        battery.percent = 76;
        battery.status = "On battery";
        battery.timeLeft = "3h 20m";
        battery.health = "Good";
        battery.cycleCount = 212;
    }) };
    status.thermal = made<SystemStatus::Thermal>([](auto& thermal) {
        thermal.cpuTemp = 61.4;
        thermal.gpuTemp = 48;
        thermal.batteryTemp = 31.5;
        thermal.fanSpeed = 2450;
        thermal.fanCount = 1;
        thermal.systemPower = 18.25;
    });
    status.network = std::vector<SystemStatus::NetworkInterface> {
        interface("wlp1s0", 1.84, 0.12, "192.168.1.20"),
        interface("enp2s0", 0, 0, "fe80::1c2d:3eff:fe4f:5a6b"),
    };
    return status;
}

SystemStatus emptyListsStatus()
{
    SystemStatus status;
    status.disks.emplace();
    status.network.emplace();
    status.processAlerts.emplace();
    status.topProcesses.emplace();
    status.batteries.emplace();
    // A thermal record with no figure in it.
    status.thermal.emplace();
    return status;
}

SystemStatus strainedStatus()
{
    SystemStatus status = fixtureStatus();
    status.healthScore = 41;
    status.healthScoreMessage = "The startup disk is almost full; memory use is high.";
    status.cpu->usage = 92.5;
    status.memory->usedPercent = 93.1;
    status.disks->at(1).usedPercent = 96.4;
    status.zombieCount = 2;
    status.trashSize = std::nullopt;
    return status;
}

} // namespace vexo::uitest
