#include "app/ui/overview/OverviewCardRules.h"

#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/text/NumberTexts.h"
#include "app/ui/overview/OverviewTileRules.h"

#include <algorithm>
#include <set>

namespace vexo::ui::overview {
namespace {

QString textOrMissing(const std::optional<std::string>& text)
{
    return text ? QString::fromStdString(*text) : missingValueText();
}

std::optional<QString> optionalText(const std::optional<std::string>& text)
{
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

QString processName(const std::optional<std::string>& name, std::optional<std::int64_t> pid)
{
    return name ? QString::fromStdString(*name) : translated("pid %lld", pid.value_or(0));
}

std::vector<AlertRowContent> alertRows(const std::optional<SystemStatus>& status)
{
    std::vector<AlertRowContent> rows;
    if (!status || !status->processAlerts)
        return rows;
    for (const SystemStatus::ProcessAlert& alert : *status->processAlerts) {
        AlertRowContent row;
        row.name = processName(alert.name, alert.pid);
        if (alert.cpu)
            row.cpu = decimalFormatted(translated("%.0f%% CPU"), { *alert.cpu });
        row.duration = optionalText(alert.duration);
        row.message = alert.message ? translated(QString::fromStdString(*alert.message)) : QString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<DetailLine>> hardwareRows(const std::optional<SystemStatus>& status)
{
    if (!status || !status->hardware)
        return std::nullopt;
    const SystemStatus::Hardware& hardware = *status->hardware;
    std::vector<DetailLine> rows {
        { QStringLiteral("Model"), textOrMissing(hardware.model) },
        { QStringLiteral("Chip"), textOrMissing(hardware.cpuModel) },
        { QStringLiteral("Memory"), textOrMissing(hardware.totalRAM) },
        { QStringLiteral("Startup disk"), textOrMissing(hardware.diskSize) },
        { QStringLiteral("System"), textOrMissing(hardware.osVersion) },
        { QStringLiteral("Display"), textOrMissing(hardware.refreshRate) },
    };
    if (status->zombieCount && *status->zombieCount >= 1)
        rows.push_back({ QStringLiteral("Zombie processes"), QString::number(*status->zombieCount) });
    return rows;
}

DiskBlockContent diskBlock(const SystemStatus::Disk& disk)
{
    DiskBlockContent block;
    if (disk.mount)
        block.name = QString::fromStdString(*disk.mount);
    else if (disk.device)
        block.name = QString::fromStdString(*disk.device);
    else
        block.name = translated("Volume");
    block.isExternal = disk.external == true;
    block.usage = translated("%@ of %@", byteText(disk.used), byteText(disk.total));
    block.fraction = disk.usedPercent ? *disk.usedPercent / 100 : 0;
    block.tint = disk.usedPercent && *disk.usedPercent > 90 ? ThemeColor::orange : ThemeColor::accent;
    block.fileSystem = optionalText(disk.fstype);
    if (disk.smartStatus && QString::fromStdString(*disk.smartStatus).compare(u"Verified", Qt::CaseInsensitive) != 0)
        block.smartWarning = translated("SMART: %@", QString::fromStdString(*disk.smartStatus));
    if (disk.purgeable && *disk.purgeable != 0)
        block.purgeable = translated("purgeable %@", byteText(disk.purgeable));
    return block;
}

std::vector<DiskBlockContent> diskBlocks(const std::optional<SystemStatus>& status)
{
    std::vector<DiskBlockContent> blocks;
    if (status && status->disks) {
        for (const SystemStatus::Disk& disk : *status->disks)
            blocks.push_back(diskBlock(disk));
    }
    return blocks;
}

ProcessRowContent processRow(const SystemStatus::ProcessSample& process)
{
    ProcessRowContent row;
    row.name = processName(process.name, process.pid);
    if (process.cpu)
        row.cpu = decimalFormatted(translated("%.1f%% CPU"), { *process.cpu });
    if (process.memoryBytes)
        row.memory = byteText(process.memoryBytes);
    else if (process.memory)
        row.memory = decimalFormatted(translated("%.1f%% MEM"), { *process.memory });
    return row;
}

std::vector<ProcessRowContent> processRows(const std::optional<SystemStatus>& status)
{
    std::vector<ProcessRowContent> rows;
    if (!status || !status->topProcesses)
        return rows;
    // Each process once on the page: one the Heavy processes card names is
    // not listed again, nor a process the table holds twice.
    std::set<std::int64_t> shown;
    if (status->processAlerts) {
        for (const SystemStatus::ProcessAlert& alert : *status->processAlerts) {
            if (alert.pid)
                shown.insert(*alert.pid);
        }
    }
    for (const SystemStatus::ProcessSample& process : *status->topProcesses) {
        if (rows.size() == shownProcessLimit)
            break;
        if (process.pid && !shown.insert(*process.pid).second)
            continue;
        rows.push_back(processRow(process));
    }
    return rows;
}

std::optional<QString> processesAccessory(const std::optional<SystemStatus>& status)
{
    if (!status || status->processStale != true)
        return std::nullopt;
    return translated("sampled %@", QString::fromStdString(status->processCollectedAt.value_or(std::string())));
}

std::optional<std::vector<DetailLine>> temperatureRows(const std::optional<SystemStatus>& status)
{
    if (!status || !status->thermal)
        return std::nullopt;
    const SystemStatus::Thermal& thermal = *status->thermal;
    std::vector<DetailLine> rows;
    const auto addDegrees = [&rows](const char* label, const std::optional<double>& celsius) {
        if (celsius)
            rows.push_back({ QString::fromUtf8(label), decimalFormatted(translated("%.1f °C"), { *celsius }) });
    };
    addDegrees("CPU", thermal.cpuTemp);
    addDegrees("GPU", thermal.gpuTemp);
    addDegrees("Battery", thermal.batteryTemp);
    if (thermal.fanSpeed)
        rows.push_back({ QStringLiteral("Fan"), QString::number(*thermal.fanSpeed) + translated(" rpm") });
    if (thermal.systemPower)
        rows.push_back(
            { QStringLiteral("System power"), decimalFormatted(translated("%.1f W"), { *thermal.systemPower }) });
    if (rows.empty())
        return std::nullopt;
    return rows;
}

std::optional<std::vector<DetailLine>> batteryRows(const std::optional<SystemStatus>& status)
{
    if (!status || !status->batteries || status->batteries->empty())
        return std::nullopt;
    const SystemStatus::Battery& battery = status->batteries->front();
    std::vector<DetailLine> rows {
        { QStringLiteral("Charge"),
            battery.percent ? decimalFormatted(translated("%.0f%%"), { *battery.percent }) : missingValueText() },
        { QStringLiteral("State"), textOrMissing(battery.status) },
    };
    if (battery.health)
        rows.push_back({ QStringLiteral("Health"), QString::fromStdString(*battery.health) });
    if (battery.cycleCount)
        rows.push_back({ QStringLiteral("Cycles"), QString::number(*battery.cycleCount) });
    if (battery.timeLeft)
        rows.push_back({ QStringLiteral("Time left"), QString::fromStdString(*battery.timeLeft) });
    return rows;
}

InterfaceBlockContent interfaceBlock(const SystemStatus::NetworkInterface& interface)
{
    InterfaceBlockContent block;
    block.name = interface.name ? QString::fromStdString(*interface.name) : translated("interface");
    block.address = optionalText(interface.ip);
    if (interface.rxRateMBs && interface.txRateMBs) {
        block.rates
            = decimalFormatted(translated("↓ %.1f MB/s  ↑ %.1f MB/s"), { *interface.rxRateMBs, *interface.txRateMBs });
    }
    return block;
}

std::vector<InterfaceBlockContent> interfaceBlocks(const std::optional<SystemStatus>& status)
{
    std::vector<InterfaceBlockContent> blocks;
    if (status && status->network) {
        for (const SystemStatus::NetworkInterface& interface : *status->network)
            blocks.push_back(interfaceBlock(interface));
    }
    return blocks;
}

} // namespace vexo::ui::overview
