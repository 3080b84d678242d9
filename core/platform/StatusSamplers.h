#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The machine's raw figures, read straight from the kernel. Each sampler is a
// small synchronous function that never reports an error and never logs:
// whatever cannot be read becomes absent or an empty list. The readers take a
// root prefix (default "/") under which they find proc and sys, so tests can
// run them on fixture trees. They keep no state and may run on any thread.
namespace vexo::EngineSystemStatus {

// Processor tick counters summed since boot.
struct CPUSample {
    // Busy plus idle ticks over all processors.
    std::uint64_t totalTicks = 0;
    std::uint64_t idleTicks = 0;
    std::vector<std::uint64_t> perCoreBusyTicks;
    std::vector<std::uint64_t> perCoreTotalTicks;

    bool operator==(const CPUSample&) const = default;
};

struct MemorySample {
    std::uint64_t physicalBytes = 0;
    // Memory the system cannot hand out without reclaiming, at most physicalBytes.
    std::uint64_t inUseBytes = 0;
    std::uint64_t unusedBytes = 0;
    std::uint64_t inactiveFreeBytes = 0;
    std::uint64_t swapUsedBytes = 0;
    std::uint64_t swapTotalBytes = 0;
    std::optional<std::int32_t> pressureLevel;

    bool operator==(const MemorySample&) const = default;
};

struct ProcessSample {
    std::int32_t pid = 0;
    std::int32_t parentPID = 0;
    std::string name;
    // User plus system time in clock ticks (see clockTicksPerSecond).
    std::uint64_t cpuTime = 0;
    std::uint64_t residentBytes = 0;

    bool operator==(const ProcessSample&) const = default;
};

struct ProcessCounts {
    std::int64_t total = 0;
    std::int64_t zombies = 0;

    bool operator==(const ProcessCounts&) const = default;
};

// Link-level byte counters are 32-bit, as the link statistics give them, so
// they wrap at 2^32; rates take the wrapping difference.
struct NetworkSample {
    std::string name;
    std::uint32_t receivedBytes = 0;
    std::uint32_t sentBytes = 0;
    std::optional<std::string> address;

    bool operator==(const NetworkSample&) const = default;
};

// One entry of the interface list as getifaddrs gives it, reduced to what the
// network sample needs.
struct InterfaceEntry {
    enum class Kind { link, address, other };
    std::string name;
    Kind kind = Kind::other;
    // For a link entry that carries statistics.
    std::optional<std::uint32_t> receivedBytes;
    std::optional<std::uint32_t> sentBytes;
    // For an address entry: its numeric form, absent when it could not be formatted.
    std::optional<std::string> address;
};

struct VolumeSample {
    std::string name;
    std::string mountPath;
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    std::uint64_t purgeable = 0;
    bool isInternal = false;
    bool isRemovable = false;
    std::optional<std::string> fileSystem;

    bool operator==(const VolumeSample&) const = default;
};

struct LoadAverages {
    double one = 0;
    double five = 0;
    double fifteen = 0;
};

struct BatterySample {
    enum class PowerState { charging, onPower, onBattery };
    // Current charge over full charge, percent.
    std::optional<double> percent;
    PowerState powerState = PowerState::onBattery;
    std::optional<std::string> health;
    std::optional<std::int64_t> cycleCount;
    // The estimate of running time left; absent when there is none.
    std::optional<double> secondsLeft;
};

enum class ThermalState { nominal, fair, serious, critical };

// Temperatures in °C, fan speeds in rpm and power in W, as the kernel's
// hardware monitoring drivers and thermal zones report them.
struct ThermalSample {
    // The processor package, else its hottest core or die.
    std::optional<double> cpuCelsius;
    std::optional<double> gpuCelsius;
    std::optional<double> batteryCelsius;
    // The fastest fan, and how many fans turn; a fan at 0 rpm is left out,
    // since boards report their empty fan headers that way.
    std::optional<std::int64_t> fanRPM;
    std::optional<std::int64_t> fanCount;
    // The whole machine's draw, where an ACPI power meter gives it.
    std::optional<double> systemWatts;

    bool operator==(const ThermalSample&) const = default;
};

inline constexpr const char* defaultRoot = "/";

// Host, kernel and hardware.
std::optional<std::string> hostName(const std::string& root = defaultRoot);
// The kernel release reduced to its major, minor and patch numbers ("6.1.0").
std::optional<std::string> kernelVersion(const std::string& root = defaultRoot);
std::optional<double> uptimeSeconds(const std::string& root = defaultRoot);
// The machine's model from the firmware tables, leaving out placeholder texts.
std::optional<std::string> machineModel(const std::string& root = defaultRoot);
std::optional<std::string> chipName(const std::string& root = defaultRoot);

// Processor.
std::optional<std::int64_t> physicalCoreCount(const std::string& root = defaultRoot);
std::optional<std::int64_t> logicalCoreCount(const std::string& root = defaultRoot);
// Logical processors of the performance and efficiency clusters of a hybrid
// processor; absent on processors with one kind of core.
std::optional<std::int64_t> performanceCoreCount(const std::string& root = defaultRoot);
std::optional<std::int64_t> efficiencyCoreCount(const std::string& root = defaultRoot);
std::optional<LoadAverages> loadAverages(const std::string& root = defaultRoot);
std::optional<CPUSample> cpuSample(const std::string& root = defaultRoot);

// Memory.
std::optional<std::uint64_t> physicalMemoryBytes(const std::string& root = defaultRoot);
std::optional<MemorySample> memorySample(const std::string& root = defaultRoot);

// Processes. Kernel threads are left out; every other process is listed,
// however many there are.
std::vector<ProcessSample> processSample(const std::string& root = defaultRoot);
std::optional<ProcessCounts> processCounts(const std::string& root = defaultRoot);
// Both from one walk of the process table, so a pass reads it once less;
// absent when the table cannot be read.
struct ProcessTable {
    std::vector<ProcessSample> samples;
    ProcessCounts counts;
};
std::optional<ProcessTable> processTable(const std::string& root = defaultRoot);
// The unit of ProcessSample::cpuTime.
std::int64_t clockTicksPerSecond();

// Network. The interface list comes from the kernel, not from files, so it
// takes no root; networkSample(entries) turns a list into samples.
std::vector<NetworkSample> networkSample();
std::vector<NetworkSample> networkSample(const std::vector<InterfaceEntry>& entries);

// Mounted volumes, leaving out pseudo and container file systems.
std::vector<VolumeSample> volumes(const std::string& root = defaultRoot);

// Power and temperature.
std::optional<BatterySample> batterySample(const std::string& root = defaultRoot);
// Absent when the machine has no readable thermal zone.
std::optional<ThermalState> thermalState(const std::string& root = defaultRoot);
// From /sys/class/hwmon, with /sys/class/thermal for what no driver there
// gives; absent when the machine has none of these sensors.
std::optional<ThermalSample> thermalSample(const std::string& root = defaultRoot);

} // namespace vexo::EngineSystemStatus
