#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo {

// One snapshot of the machine, built whole by one collection pass and never
// changed afterwards. Every field is optional: absent means it could not be
// read here or is not filled on this system.
struct SystemStatus {
    struct Hardware {
        enum class CodingKeys { model, cpuModel, totalRAM, diskSize, osVersion, refreshRate };

        std::optional<std::string> model;
        std::optional<std::string> cpuModel;
        std::optional<std::string> totalRAM;
        std::optional<std::string> diskSize;
        std::optional<std::string> osVersion;
        std::optional<std::string> refreshRate;

        bool operator==(const Hardware&) const = default;
    };

    struct CPU {
        enum class CodingKeys {
            usage,
            perCore,
            perCoreEstimated,
            load1,
            load5,
            load15,
            coreCount,
            logicalCPU,
            pCoreCount,
            eCoreCount
        };

        std::optional<double> usage;
        std::optional<std::vector<double>> perCore;
        std::optional<bool> perCoreEstimated;
        std::optional<double> load1;
        std::optional<double> load5;
        std::optional<double> load15;
        std::optional<std::int64_t> coreCount;
        std::optional<std::int64_t> logicalCPU;
        std::optional<std::int64_t> pCoreCount;
        std::optional<std::int64_t> eCoreCount;

        bool operator==(const CPU&) const = default;
    };

    // Declared for the exchange form; never filled.
    struct GPU {
        enum class CodingKeys { name, usage, memoryUsed, memoryTotal, coreCount, note };

        std::optional<std::string> name;
        std::optional<double> usage;
        std::optional<double> memoryUsed;
        std::optional<double> memoryTotal;
        std::optional<std::int64_t> coreCount;
        std::optional<std::string> note;

        bool operator==(const GPU&) const = default;
    };

    struct Memory {
        enum class CodingKeys { used, total, available, usedPercent, swapUsed, swapTotal, cached, pressure };

        std::optional<std::uint64_t> used;
        std::optional<std::uint64_t> total;
        std::optional<std::uint64_t> available;
        std::optional<double> usedPercent;
        std::optional<std::uint64_t> swapUsed;
        std::optional<std::uint64_t> swapTotal;
        std::optional<std::uint64_t> cached;
        std::optional<std::string> pressure;

        bool operator==(const Memory&) const = default;
    };

    struct Disk {
        enum class CodingKeys { mount, device, used, total, usedPercent, fstype, external, smartStatus, purgeable };

        std::optional<std::string> mount;
        std::optional<std::string> device;
        std::optional<std::uint64_t> used;
        std::optional<std::uint64_t> total;
        std::optional<double> usedPercent;
        std::optional<std::string> fstype;
        std::optional<bool> external;
        std::optional<std::string> smartStatus;
        std::optional<std::uint64_t> purgeable;

        // The mount path, else the device, else a new random UUID text each time.
        std::string id() const;
        bool operator==(const Disk&) const = default;
    };

    struct NetworkInterface {
        enum class CodingKeys { name, rxRateMBs, txRateMBs, ip };

        std::optional<std::string> name;
        std::optional<double> rxRateMBs;
        std::optional<double> txRateMBs;
        std::optional<std::string> ip;

        // The name, else a new random UUID text each time.
        std::string id() const;
        bool operator==(const NetworkInterface&) const = default;
    };

    struct Battery {
        enum class CodingKeys { percent, status, timeLeft, health, cycleCount, capacity };

        std::optional<double> percent;
        std::optional<std::string> status;
        std::optional<std::string> timeLeft;
        std::optional<std::string> health;
        std::optional<std::int64_t> cycleCount;
        std::optional<std::int64_t> capacity;

        // "Charging-85.0": the status (or "battery"), "-", the percent (or 0).
        std::string id() const;
        bool operator==(const Battery&) const = default;
    };

    // Filled where the machine has hardware monitoring sensors; the adapter
    // and battery power stay empty.
    struct Thermal {
        enum class CodingKeys {
            cpuTemp,
            gpuTemp,
            batteryTemp,
            fanSpeed,
            fanCount,
            systemPower,
            adapterPower,
            batteryPower
        };

        std::optional<double> cpuTemp;
        std::optional<double> gpuTemp;
        std::optional<double> batteryTemp;
        std::optional<std::int64_t> fanSpeed;
        std::optional<std::int64_t> fanCount;
        std::optional<double> systemPower;
        std::optional<double> adapterPower;
        std::optional<double> batteryPower;

        bool operator==(const Thermal&) const = default;
    };

    struct Sensor {
        enum class CodingKeys { label, value, unit, note };

        std::optional<std::string> label;
        std::optional<double> value;
        std::optional<std::string> unit;
        std::optional<std::string> note;

        // "Thermal state-0.0": the label (or nothing), "-", the value (or 0).
        std::string id() const;
        bool operator==(const Sensor&) const = default;
    };

    struct ProcessSample {
        enum class CodingKeys { pid, ppid, name, command, cpu, memory, memoryBytes };

        std::optional<std::int64_t> pid;
        std::optional<std::int64_t> ppid;
        std::optional<std::string> name;
        std::optional<std::string> command;
        // Percent of one core: a process keeping two cores busy shows about 200.
        std::optional<double> cpu;
        // Resident memory as percent of physical memory.
        std::optional<double> memory;
        std::optional<std::uint64_t> memoryBytes;

        // The pid, or 0 when absent.
        std::int64_t id() const;
        bool operator==(const ProcessSample&) const = default;
    };

    struct ProcessAlert {
        enum class CodingKeys { pid, name, cpu, duration, message };

        std::optional<std::int64_t> pid;
        std::optional<std::string> name;
        std::optional<double> cpu;
        std::optional<std::string> duration;
        std::optional<std::string> message;

        // "<pid or 0>-<name or nothing>".
        std::string id() const;
        bool operator==(const ProcessAlert&) const = default;
    };

    enum class CodingKeys {
        collectedAt,
        host,
        platform,
        uptime,
        uptimeSeconds,
        procs,
        hardware,
        healthScore,
        healthScoreMessage,
        cpu,
        gpu,
        memory,
        disks,
        trashSize,
        trashApprox,
        network,
        batteries,
        thermal,
        sensors,
        topProcesses,
        zombieCount,
        processAlerts,
        processStale,
        processCollectedAt
    };

    std::optional<std::string> collectedAt;
    std::optional<std::string> host;
    std::optional<std::string> platform;
    std::optional<std::string> uptime;
    std::optional<std::uint64_t> uptimeSeconds;
    std::optional<std::uint64_t> procs;
    std::optional<Hardware> hardware;
    std::optional<std::int64_t> healthScore;
    std::optional<std::string> healthScoreMessage;
    std::optional<CPU> cpu;
    std::optional<std::vector<GPU>> gpu;
    std::optional<Memory> memory;
    std::optional<std::vector<Disk>> disks;
    std::optional<std::uint64_t> trashSize;
    std::optional<bool> trashApprox;
    std::optional<std::vector<NetworkInterface>> network;
    std::optional<std::vector<Battery>> batteries;
    std::optional<Thermal> thermal;
    std::optional<std::vector<Sensor>> sensors;
    std::optional<std::vector<ProcessSample>> topProcesses;
    std::optional<std::int64_t> zombieCount;
    std::optional<std::vector<ProcessAlert>> processAlerts;
    std::optional<bool> processStale;
    std::optional<std::string> processCollectedAt;

    bool operator==(const SystemStatus&) const = default;
};

// Hash values over all fields in declaration order, consistent with ==.
std::size_t hashValue(const SystemStatus& status);
std::size_t hashValue(const SystemStatus::Hardware& hardware);
std::size_t hashValue(const SystemStatus::CPU& cpu);
std::size_t hashValue(const SystemStatus::GPU& gpu);
std::size_t hashValue(const SystemStatus::Memory& memory);
std::size_t hashValue(const SystemStatus::Disk& disk);
std::size_t hashValue(const SystemStatus::NetworkInterface& interface);
std::size_t hashValue(const SystemStatus::Battery& battery);
std::size_t hashValue(const SystemStatus::Thermal& thermal);
std::size_t hashValue(const SystemStatus::Sensor& sensor);
std::size_t hashValue(const SystemStatus::ProcessSample& process);
std::size_t hashValue(const SystemStatus::ProcessAlert& alert);

} // namespace vexo

template <> struct std::hash<vexo::SystemStatus> {
    std::size_t operator()(const vexo::SystemStatus& status) const { return vexo::hashValue(status); }
};
