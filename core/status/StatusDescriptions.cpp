#include "core/status/EngineSystemStatus.h"

#include <algorithm>
#include <unordered_map>

namespace vexo::EngineSystemStatus {

std::optional<CPUUsage> cpuUsage(const CPUSample& from, const CPUSample& to)
{
    // Differences wrap on underflow, so a counter that went backwards gives a
    // huge delta that the clamps below keep within 0 to 100.
    if (to.totalTicks == from.totalTicks) {
        return std::nullopt;
    }
    const auto totalDelta = static_cast<double>(to.totalTicks - from.totalTicks);
    const auto idleDelta = static_cast<double>(to.idleTicks - from.idleTicks);
    CPUUsage usage;
    usage.totalPercent = std::clamp((1 - idleDelta / totalDelta) * 100, 0.0, 100.0);
    const std::size_t count = std::min(from.perCoreTotalTicks.size(), to.perCoreTotalTicks.size());
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint64_t coreTotal = to.perCoreTotalTicks[index] - from.perCoreTotalTicks[index];
        double percent = 0;
        if (coreTotal != 0 && index < from.perCoreBusyTicks.size() && index < to.perCoreBusyTicks.size()) {
            const auto busy = static_cast<double>(to.perCoreBusyTicks[index] - from.perCoreBusyTicks[index]);
            percent = std::clamp(busy / static_cast<double>(coreTotal) * 100, 0.0, 100.0);
        }
        usage.perCorePercent.push_back(percent);
    }
    return usage;
}

std::string platformDescription(const std::string& root)
{
    const auto version = kernelVersion(root);
    return version ? "Linux " + *version : "Linux";
}

SystemStatus::Hardware hardwareDescription(
    const std::vector<VolumeSample>& volumes, const StatusTexts& texts, const std::string& root)
{
    SystemStatus::Hardware hardware;
    hardware.model = machineModel(root);
    hardware.cpuModel = chipName(root);
    hardware.osVersion = platformDescription(root);
    if (const auto memory = physicalMemoryBytes(root)) {
        hardware.totalRAM = texts.bytes(*memory);
    }
    const auto rootVolume = std::find_if(
        volumes.begin(), volumes.end(), [](const VolumeSample& volume) { return volume.mountPath == "/"; });
    if (rootVolume != volumes.end()) {
        hardware.diskSize = texts.bytes(rootVolume->total);
    }
    return hardware;
}

SystemStatus::CPU cpuDescription(
    const std::optional<CPUSample>& previous, const std::optional<CPUSample>& current, const std::string& root)
{
    SystemStatus::CPU cpu;
    cpu.coreCount = physicalCoreCount(root);
    cpu.logicalCPU = logicalCoreCount(root);
    cpu.pCoreCount = performanceCoreCount(root);
    cpu.eCoreCount = efficiencyCoreCount(root);
    if (const auto load = loadAverages(root)) {
        cpu.load1 = load->one;
        cpu.load5 = load->five;
        cpu.load15 = load->fifteen;
    }
    if (previous && current) {
        if (const auto usage = cpuUsage(*previous, *current)) {
            cpu.usage = usage->totalPercent;
            cpu.perCore = usage->perCorePercent;
            cpu.perCoreEstimated = false;
        }
    }
    return cpu;
}

std::optional<std::string> pressureLabel(std::optional<std::int32_t> level, const StatusTexts& texts)
{
    if (!level) {
        return std::nullopt;
    }
    switch (*level) {
    case 1:
        return "Normal";
    case 2:
        return "Elevated";
    case 4:
        return "Critical";
    default:
        return texts.text("Level %d", { std::to_string(*level) });
    }
}

std::optional<SystemStatus::Memory> memoryDescription(const StatusTexts& texts, const std::string& root)
{
    const auto sample = memorySample(root);
    if (!sample) {
        return std::nullopt;
    }
    SystemStatus::Memory memory;
    memory.used = sample->inUseBytes;
    memory.total = sample->physicalBytes;
    memory.available = sample->unusedBytes;
    if (sample->physicalBytes > 0) {
        memory.usedPercent = static_cast<double>(sample->inUseBytes) / static_cast<double>(sample->physicalBytes) * 100;
    }
    memory.swapUsed = sample->swapUsedBytes;
    memory.swapTotal = sample->swapTotalBytes;
    memory.cached = sample->inactiveFreeBytes;
    memory.pressure = pressureLabel(sample->pressureLevel, texts);
    return memory;
}

std::vector<SystemStatus::Disk> volumeDescriptions(const std::vector<VolumeSample>& volumes)
{
    std::vector<SystemStatus::Disk> disks;
    for (const auto& volume : volumes) {
        SystemStatus::Disk disk;
        disk.mount = volume.mountPath;
        disk.device = volume.name;
        const std::uint64_t used = volume.available > volume.total ? 0 : volume.total - volume.available;
        disk.used = used;
        disk.total = volume.total;
        if (volume.total > 0) {
            disk.usedPercent = static_cast<double>(used) / static_cast<double>(volume.total) * 100;
        }
        disk.fstype = volume.fileSystem;
        disk.external = !volume.isInternal;
        disk.purgeable = volume.purgeable;
        disks.push_back(std::move(disk));
    }
    return disks;
}

std::vector<SystemStatus::NetworkInterface> networkDescriptions(
    const std::vector<NetworkSample>& previous, const std::vector<NetworkSample>& current, double elapsed)
{
    std::vector<SystemStatus::NetworkInterface> interfaces;
    if (!(elapsed > 0)) {
        return interfaces;
    }
    std::unordered_map<std::string, const NetworkSample*> earlier;
    for (const auto& sample : previous) {
        earlier.emplace(sample.name, &sample);
    }
    constexpr double bytesPerMB = 1048576;
    for (const auto& sample : current) {
        const auto found = earlier.find(sample.name);
        if (found == earlier.end()) {
            continue;
        }
        // 32-bit differences, so a counter that wrapped still gives its true delta.
        const std::uint32_t received = sample.receivedBytes - found->second->receivedBytes;
        const std::uint32_t sent = sample.sentBytes - found->second->sentBytes;
        SystemStatus::NetworkInterface interface;
        interface.name = sample.name;
        interface.rxRateMBs = static_cast<double>(received) / elapsed / bytesPerMB;
        interface.txRateMBs = static_cast<double>(sent) / elapsed / bytesPerMB;
        interface.ip = sample.address;
        interfaces.push_back(std::move(interface));
    }
    return interfaces;
}

std::optional<SystemStatus::Battery> batterySnapshot(const std::string& root)
{
    const auto sample = batterySample(root);
    if (!sample) {
        return std::nullopt;
    }
    SystemStatus::Battery battery;
    battery.percent = sample->percent;
    switch (sample->powerState) {
    case BatterySample::PowerState::charging:
        battery.status = "Charging";
        break;
    case BatterySample::PowerState::onPower:
        battery.status = "On power";
        break;
    case BatterySample::PowerState::onBattery:
        battery.status = "On battery";
        break;
    }
    if (sample->secondsLeft && *sample->secondsLeft > 0) {
        battery.timeLeft = durationText(*sample->secondsLeft);
    }
    battery.health = sample->health;
    battery.cycleCount = sample->cycleCount;
    return battery;
}

std::optional<SystemStatus::Thermal> thermalDescription(const std::optional<ThermalSample>& sample)
{
    if (!sample) {
        return std::nullopt;
    }
    SystemStatus::Thermal thermal;
    thermal.cpuTemp = sample->cpuCelsius;
    thermal.gpuTemp = sample->gpuCelsius;
    thermal.batteryTemp = sample->batteryCelsius;
    thermal.fanSpeed = sample->fanRPM;
    thermal.fanCount = sample->fanCount;
    thermal.systemPower = sample->systemWatts;
    return thermal;
}

std::vector<SystemStatus::Sensor> thermalSensors(std::optional<ThermalState> state)
{
    SystemStatus::Sensor sensor;
    sensor.label = "Thermal state";
    if (state) {
        switch (*state) {
        case ThermalState::nominal:
            sensor.note = "Nominal";
            break;
        case ThermalState::fair:
            sensor.note = "Fair";
            break;
        case ThermalState::serious:
            sensor.note = "Serious";
            break;
        case ThermalState::critical:
            sensor.note = "Critical";
            break;
        }
    }
    return { sensor };
}

std::vector<SystemStatus::ProcessSample> processDescriptions(const std::vector<ProcessSample>& previous,
    const std::vector<ProcessSample>& current, std::optional<double> systemUsage, double elapsed,
    std::int64_t ticksPerSecond, std::optional<std::uint64_t> physicalBytes)
{
    std::unordered_map<std::int32_t, std::uint64_t> earlierTime;
    for (const auto& sample : previous) {
        earlierTime.emplace(sample.pid, sample.cpuTime);
    }
    // Each process's own ticks over the ticks one core offers in the interval.
    // (Scaling every process to the machine's busy share would hand the work of
    // processes that ended between the samples to the survivors.)
    const double coreTicks = elapsed * static_cast<double>(ticksPerSecond);
    const bool canMeasure = systemUsage.has_value() && coreTicks > 0;

    std::vector<SystemStatus::ProcessSample> processes;
    processes.reserve(current.size());
    for (const auto& sample : current) {
        SystemStatus::ProcessSample process;
        process.pid = sample.pid;
        process.ppid = sample.parentPID;
        process.name = sample.name;
        process.cpu = 0.0;
        const auto earlier = earlierTime.find(sample.pid);
        // A counter that went backwards belongs to a reused identifier.
        if (canMeasure && earlier != earlierTime.end() && sample.cpuTime >= earlier->second) {
            process.cpu = static_cast<double>(sample.cpuTime - earlier->second) / coreTicks * 100;
        }
        if (physicalBytes && *physicalBytes > 0) {
            process.memory = static_cast<double>(sample.residentBytes) / static_cast<double>(*physicalBytes) * 100;
        }
        process.memoryBytes = sample.residentBytes;
        processes.push_back(std::move(process));
    }
    std::stable_sort(processes.begin(), processes.end(),
        [](const auto& a, const auto& b) { return a.cpu.value_or(0) > b.cpu.value_or(0); });
    return processes;
}

} // namespace vexo::EngineSystemStatus
