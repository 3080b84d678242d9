#pragma once

#include "app/ui/kit/style/Theme.h"
#include "core/status/SystemStatus.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// The detail cards' rules: what each card holds, as plain values computed
// from the status snapshot. A card whose function answers none (or an empty
// list) is not shown at all.
namespace vexo::ui::overview {

// A label and value pair; the row looks both up.
struct DetailLine {
    QString label;
    QString value;

    bool operator==(const DetailLine&) const = default;
};

// The process's name, else "pid " and its number (0 when missing).
QString processName(const std::optional<std::string>& name, std::optional<std::int64_t> pid);

struct AlertRowContent {
    QString name;
    // "97% CPU".
    std::optional<QString> cpu;
    std::optional<QString> duration;
    // Looked up with the message as its own key; empty when missing.
    QString message;

    bool operator==(const AlertRowContent&) const = default;
};

// "Heavy processes": one row per alert, in order; empty hides the card.
std::vector<AlertRowContent> alertRows(const std::optional<SystemStatus>& status);

// "Hardware": the six rows of the hardware record, and "Zombie processes"
// when at least one exists; none without the record.
std::optional<std::vector<DetailLine>> hardwareRows(const std::optional<SystemStatus>& status);

struct DiskBlockContent {
    // The mount path, else the volume name, else "Volume" (looked up).
    QString name;
    bool isExternal = false;
    // "120 GB of 500 GB".
    QString usage;
    // 0 to 1; 0 when the percentage is missing.
    double fraction = 0;
    ThemeColor tint = ThemeColor::accent;
    // The facts line: the file system's type, a SMART status other than
    // "Verified", and the purgeable space when there is any.
    std::optional<QString> fileSystem;
    std::optional<QString> smartWarning;
    std::optional<QString> purgeable;

    bool operator==(const DiskBlockContent&) const = default;
};

DiskBlockContent diskBlock(const SystemStatus::Disk& disk);
// "Disks": one block per disk, in order; empty hides the card.
std::vector<DiskBlockContent> diskBlocks(const std::optional<SystemStatus>& status);

struct ProcessRowContent {
    QString name;
    // "12.5% CPU", or empty.
    QString cpu;
    // The resident size ("—" for 0), else "3.1% MEM", else empty.
    QString memory;

    bool operator==(const ProcessRowContent&) const = default;
};

inline constexpr std::size_t shownProcessLimit = 12;

ProcessRowContent processRow(const SystemStatus::ProcessSample& process);
// "Top processes": the first twelve in the status's order; empty hides the card.
std::vector<ProcessRowContent> processRows(const std::optional<SystemStatus>& status);
// "sampled <time>" while the process sample is stale; none otherwise.
std::optional<QString> processesAccessory(const std::optional<SystemStatus>& status);

// "Temperature": a row for each figure the thermal record holds (CPU, GPU,
// Battery, Fan, System power, in that order); none without the record or
// with nothing in it.
std::optional<std::vector<DetailLine>> temperatureRows(const std::optional<SystemStatus>& status);

// "Battery": the first battery's rows; none without a battery.
std::optional<std::vector<DetailLine>> batteryRows(const std::optional<SystemStatus>& status);

struct InterfaceBlockContent {
    // The interface name, else "interface".
    QString name;
    std::optional<QString> address;
    // "↓ 1.2 MB/s  ↑ 0.3 MB/s", only with both rates.
    std::optional<QString> rates;

    bool operator==(const InterfaceBlockContent&) const = default;
};

InterfaceBlockContent interfaceBlock(const SystemStatus::NetworkInterface& interface);
// "Network": one block per interface, in order; empty hides the card.
std::vector<InterfaceBlockContent> interfaceBlocks(const std::optional<SystemStatus>& status);

} // namespace vexo::ui::overview
