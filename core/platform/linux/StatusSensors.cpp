#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>

namespace vexo::EngineSystemStatus {

using format::lowercased;
using statusfiles::entriesStartingWith;
using statusfiles::parseInteger;
using statusfiles::readInteger;
using statusfiles::readLine;
using statusfiles::underRoot;

namespace {

// Readings outside this range come from a sensor with nothing attached
// (many report -128 or 255).
constexpr double lowestCelsius = -40;
constexpr double highestCelsius = 150;

enum class Device { cpu, gpu, battery, powerMeter, other };

// What a driver measures, by the name it registers. Processor drivers:
// Intel's coretemp, AMD's k10temp and zenpower, and the SoC zones of ARM
// machines; graphics: amdgpu, radeon, nouveau and Intel's xe and i915.
Device deviceOf(std::string_view name)
{
    for (std::string_view cpu : { "coretemp", "k10temp", "k8temp", "zenpower", "via_cputemp", "x86_pkg_temp",
             "cpu_thermal", "cpu-thermal", "soc_thermal", "soc-thermal" }) {
        if (name == cpu)
            return Device::cpu;
    }
    for (std::string_view gpu : { "amdgpu", "radeon", "nouveau", "xe", "i915", "gpu_thermal", "gpu-thermal" }) {
        if (name == gpu)
            return Device::gpu;
    }
    if (name.starts_with("BAT") || name == "battery")
        return Device::battery;
    if (name == "power_meter")
        return Device::powerMeter;
    return Device::other;
}

std::optional<double> celsius(const std::string& path)
{
    const auto millidegrees = readInteger(path);
    if (!millidegrees)
        return std::nullopt;
    const double value = static_cast<double>(*millidegrees) / 1000.0;
    if (value <= lowestCelsius || value >= highestCelsius)
        return std::nullopt;
    return value;
}

void keepHighest(std::optional<double>& kept, std::optional<double> candidate)
{
    if (candidate && (!kept || *candidate > *kept))
        kept = candidate;
}

// The numbered inputs of one kind in a device folder ("temp1_input",
// "temp2_input", ...), by number; the kernel numbers them from 1 and may
// leave gaps.
std::vector<std::string> inputs(const std::string& folder, std::string_view kind, std::string_view suffix)
{
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const auto& name : entriesStartingWith(folder, kind)) {
        if (!name.ends_with(suffix))
            continue;
        const auto number
            = parseInteger(std::string_view(name).substr(kind.size(), name.size() - kind.size() - suffix.size()));
        if (number)
            found.emplace_back(*number, name.substr(0, name.size() - suffix.size()));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> prefixes;
    for (auto& [number, prefix] : found)
        prefixes.push_back(std::move(prefix));
    return prefixes;
}

// The processor's figure from one driver: its package reading ("Package id
// 0", or AMD's "Tdie", else "Tctl"), else its hottest core or die, else its
// first reading.
std::optional<double> processorCelsius(const std::string& folder)
{
    std::optional<double> package;
    std::optional<double> control;
    std::optional<double> hottestPart;
    std::optional<double> first;
    for (const auto& temperature : inputs(folder, "temp", "_input")) {
        const auto value = celsius(folder + temperature + "_input");
        if (!value)
            continue;
        const std::string label = lowercased(readLine(folder + temperature + "_label").value_or(""));
        if (label.starts_with("package id") || label == "tdie") {
            keepHighest(package, value);
        } else if (label == "tctl") {
            control = value;
        } else if (label.starts_with("core") || label.starts_with("tccd")) {
            keepHighest(hottestPart, value);
        }
        if (!first)
            first = value;
    }
    if (package)
        return package;
    if (control)
        return control;
    return hottestPart ? hottestPart : first;
}

std::optional<double> firstCelsius(const std::string& folder)
{
    for (const auto& temperature : inputs(folder, "temp", "_input")) {
        if (const auto value = celsius(folder + temperature + "_input"))
            return value;
    }
    return std::nullopt;
}

std::optional<double> watts(const std::string& folder)
{
    // An average where the meter keeps one, else an instant reading.
    for (const std::string_view suffix : { "_average", "_input" }) {
        for (const auto& power : inputs(folder, "power", suffix)) {
            const auto microwatts = readInteger(folder + power + std::string(suffix));
            if (microwatts && *microwatts >= 0)
                return static_cast<double>(*microwatts) / 1'000'000.0;
        }
    }
    return std::nullopt;
}

// "hwmon2" before "hwmon10".
std::vector<std::string> devicesInOrder(const std::string& base)
{
    std::vector<std::string> names = entriesStartingWith(base, "hwmon");
    std::stable_sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
        return parseInteger(std::string_view(left).substr(5)).value_or(0)
            < parseInteger(std::string_view(right).substr(5)).value_or(0);
    });
    return names;
}

// Thermal zones stand in for a missing driver: "x86_pkg_temp" is the
// processor package; ARM machines name their zones "cpu…", "gpu…".
void readThermalZones(const std::string& root, ThermalSample& sample)
{
    const std::string base = underRoot(root, "/sys/class/thermal");
    std::optional<double> cpu;
    std::optional<double> gpu;
    std::optional<double> battery;
    for (const auto& zone : entriesStartingWith(base, "thermal_zone")) {
        const std::string folder = base + "/" + zone + "/";
        const std::string type = lowercased(readLine(folder + "type").value_or(""));
        const auto value = celsius(folder + "temp");
        if (type == "x86_pkg_temp" || type.starts_with("cpu") || type.starts_with("soc"))
            keepHighest(cpu, value);
        else if (type.starts_with("gpu"))
            keepHighest(gpu, value);
        else if (type.starts_with("battery"))
            keepHighest(battery, value);
    }
    if (!sample.cpuCelsius)
        sample.cpuCelsius = cpu;
    if (!sample.gpuCelsius)
        sample.gpuCelsius = gpu;
    if (!sample.batteryCelsius)
        sample.batteryCelsius = battery;
}

} // namespace

std::optional<ThermalSample> thermalSample(const std::string& root)
{
    ThermalSample sample;
    std::int64_t turningFans = 0;
    const std::string base = underRoot(root, "/sys/class/hwmon");
    for (const auto& device : devicesInOrder(base)) {
        const std::string folder = base + "/" + device + "/";
        const std::string name = readLine(folder + "name").value_or("");
        switch (deviceOf(name)) {
        case Device::cpu:
            keepHighest(sample.cpuCelsius, processorCelsius(folder));
            break;
        case Device::gpu:
            keepHighest(sample.gpuCelsius, firstCelsius(folder));
            break;
        case Device::battery:
            keepHighest(sample.batteryCelsius, firstCelsius(folder));
            break;
        case Device::powerMeter:
            if (!sample.systemWatts)
                sample.systemWatts = watts(folder);
            break;
        case Device::other:
            break;
        }
        for (const auto& fan : inputs(folder, "fan", "_input")) {
            const auto rpm = readInteger(folder + fan + "_input");
            if (!rpm || *rpm <= 0)
                continue;
            ++turningFans;
            sample.fanRPM = std::max(sample.fanRPM.value_or(0), *rpm);
        }
    }
    if (turningFans > 0)
        sample.fanCount = turningFans;
    readThermalZones(root, sample);
    if (sample == ThermalSample {})
        return std::nullopt;
    return sample;
}

} // namespace vexo::EngineSystemStatus
