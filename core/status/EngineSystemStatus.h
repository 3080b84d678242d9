#pragma once

#include "core/platform/StatusSamplers.h"
#include "core/status/HealthAssessment.h"
#include "core/status/ProcessAlerts.h"
#include "core/status/StatusTexts.h"
#include "core/status/SystemStatus.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

// One status snapshot of the machine: the processor, process and network
// figures are sampled twice, 0.4 s apart, to give rates and shares; the rest
// once. A pass keeps nothing between calls and cannot fail: whatever is not
// readable is absent.
namespace vexo::EngineSystemStatus {

struct CPUUsage {
    double totalPercent = 0;
    std::vector<double> perCorePercent;

    bool operator==(const CPUUsage&) const = default;
};

// The busy share between two samples; absent when no tick passed.
std::optional<CPUUsage> cpuUsage(const CPUSample& from, const CPUSample& to);

inline constexpr std::chrono::milliseconds samplingPause { 400 };

struct CollectionOptions {
    // Where proc and sys are found.
    std::string root = defaultRoot;
    // $XDG_DATA_HOME, whose Trash is measured; empty for <home>/.local/share.
    std::string dataHome;
    StatusTexts texts;
    // The program's own process, which never gets a process alert; absent: this process.
    std::optional<std::int64_t> ownPID;
    // Test seams; empty means the real pause, clocks and interface list.
    std::function<void(std::chrono::milliseconds pause)> wait;
    std::function<std::chrono::steady_clock::time_point()> clock;
    std::function<std::chrono::system_clock::time_point()> now;
    std::function<std::vector<NetworkSample>()> sampleNetwork;
};

// One pass on the calling thread; blocks for the pause plus the sampling.
// `home` is the user's home folder, whose Trash is measured.
SystemStatus collectNow(const std::string& home, const CollectionOptions& options = {});

// The same pass on a thread of its own, so the caller never waits on it.
std::future<SystemStatus> collect(std::string home, CollectionOptions options = {});

// The pieces of a pass.
std::string platformDescription(const std::string& root = defaultRoot);
SystemStatus::Hardware hardwareDescription(
    const std::vector<VolumeSample>& volumes, const StatusTexts& texts, const std::string& root = defaultRoot);
SystemStatus::CPU cpuDescription(const std::optional<CPUSample>& previous, const std::optional<CPUSample>& current,
    const std::string& root = defaultRoot);
std::optional<SystemStatus::Memory> memoryDescription(const StatusTexts& texts, const std::string& root = defaultRoot);
std::optional<std::string> pressureLabel(std::optional<std::int32_t> level, const StatusTexts& texts);
std::vector<SystemStatus::Disk> volumeDescriptions(const std::vector<VolumeSample>& volumes);
// Bytes on disk of the regular files in the user's Trash (<dataHome>/Trash,
// see freedesktopTrashFolder, and ~/.Trash), over at most the
// first `maximumEntries` entries (a plain value, not marked as partial);
// 0 when there is no Trash folder at all, absent when one is there but cannot
// be listed.
inline constexpr std::size_t trashEntryLimit = 20000;
std::optional<std::uint64_t> trashSize(
    const std::string& home, std::size_t maximumEntries = trashEntryLimit, const std::string& dataHome = {});
std::vector<SystemStatus::NetworkInterface> networkDescriptions(
    const std::vector<NetworkSample>& previous, const std::vector<NetworkSample>& current, double elapsed);
std::optional<SystemStatus::Battery> batterySnapshot(const std::string& root = defaultRoot);
std::vector<SystemStatus::Sensor> thermalSensors(std::optional<ThermalState> state);
// Absent without a sample, so the Temperature card stays hidden.
std::optional<SystemStatus::Thermal> thermalDescription(const std::optional<ThermalSample>& sample);

// Every process of the later sample, busiest first. A process's `cpu` is its
// own share of one core over the interval: its tick delta over
// (elapsed seconds × clock ticks per second) × 100. It is 0 when the machine's
// usage is unknown or the process has no usable earlier sample.
std::vector<SystemStatus::ProcessSample> processDescriptions(const std::vector<ProcessSample>& previous,
    const std::vector<ProcessSample>& current, std::optional<double> systemUsage, double elapsed,
    std::int64_t ticksPerSecond, std::optional<std::uint64_t> physicalBytes);

} // namespace vexo::EngineSystemStatus
