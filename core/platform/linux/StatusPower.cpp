#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>

namespace vexo::EngineSystemStatus {

using statusfiles::entriesStartingWith;
using statusfiles::readInteger;
using statusfiles::readLine;
using statusfiles::underRoot;

namespace {

std::optional<double> ratioPercent(const std::optional<std::int64_t>& now, const std::optional<std::int64_t>& full)
{
    if (!now || !full || *full <= 0 || *now < 0) {
        return std::nullopt;
    }
    return static_cast<double>(*now) / static_cast<double>(*full) * 100.0;
}

std::optional<double> hoursToSeconds(const std::optional<std::int64_t>& amount, const std::optional<std::int64_t>& rate)
{
    if (!amount || !rate || *rate <= 0 || *amount <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(*amount) / static_cast<double>(*rate) * 3600.0;
}

bool isMainsOnline(const std::string& base)
{
    for (const auto& name : entriesStartingWith(base, "")) {
        const auto type = readLine(base + "/" + name + "/type");
        if ((type == "Mains" || type == "USB") && readInteger(base + "/" + name + "/online") == 1) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<BatterySample> batterySample(const std::string& root)
{
    const std::string base = underRoot(root, "/sys/class/power_supply");
    for (const auto& name : entriesStartingWith(base, "")) {
        const std::string folder = base + "/" + name + "/";
        const auto type = readLine(folder + "type");
        // Mice, keyboards and headsets report batteries scoped to the device.
        if ((type != "Battery" && type != "UPS") || readLine(folder + "scope") == "Device") {
            continue;
        }
        BatterySample sample;
        const auto energyNow = readInteger(folder + "energy_now");
        const auto chargeNow = readInteger(folder + "charge_now");
        sample.percent = ratioPercent(energyNow, readInteger(folder + "energy_full"));
        if (!sample.percent) {
            sample.percent = ratioPercent(chargeNow, readInteger(folder + "charge_full"));
        }
        if (!sample.percent) {
            if (const auto capacity = readInteger(folder + "capacity"); capacity && *capacity >= 0) {
                sample.percent = static_cast<double>(*capacity);
            }
        }
        const auto status = readLine(folder + "status");
        if (status == "Charging") {
            sample.powerState = BatterySample::PowerState::charging;
        } else if (isMainsOnline(base) || status == "Full" || status == "Not charging") {
            // A full or held battery only occurs on external power.
            sample.powerState = BatterySample::PowerState::onPower;
        } else {
            sample.powerState = BatterySample::PowerState::onBattery;
        }
        sample.health = readLine(folder + "health");
        sample.cycleCount = readInteger(folder + "cycle_count");
        if (status == "Discharging") {
            if (const auto seconds = readInteger(folder + "time_to_empty_now"); seconds && *seconds > 0) {
                sample.secondsLeft = static_cast<double>(*seconds);
            } else if (auto energy = hoursToSeconds(energyNow, readInteger(folder + "power_now"))) {
                sample.secondsLeft = energy;
            } else {
                sample.secondsLeft = hoursToSeconds(chargeNow, readInteger(folder + "current_now"));
            }
        }
        return sample;
    }
    return std::nullopt;
}

std::optional<ThermalState> thermalState(const std::string& root)
{
    const std::string base = underRoot(root, "/sys/class/thermal");
    std::optional<ThermalState> worst;
    for (const auto& zone : entriesStartingWith(base, "thermal_zone")) {
        const std::string folder = base + "/" + zone + "/";
        const auto temperature = readInteger(folder + "temp");
        if (!temperature) {
            continue;
        }
        auto state = ThermalState::nominal;
        for (int trip = 0;; ++trip) {
            const std::string prefix = folder + "trip_point_" + std::to_string(trip);
            const auto type = readLine(prefix + "_type");
            if (!type) {
                break;
            }
            const auto tripTemperature = readInteger(prefix + "_temp");
            // Firmware marks unused trip points with 0 or a negative value.
            if (!tripTemperature || *tripTemperature <= 0 || *temperature < *tripTemperature) {
                continue;
            }
            auto reached = state;
            if (type == "critical" || type == "hot") {
                reached = ThermalState::critical;
            } else if (type == "passive") {
                reached = ThermalState::serious;
            } else if (type == "active") {
                reached = ThermalState::fair;
            }
            state = std::max(state, reached);
        }
        worst = worst ? std::max(*worst, state) : state;
    }
    return worst;
}

} // namespace vexo::EngineSystemStatus
