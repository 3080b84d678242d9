#include "app/ui/overview/OverviewTileRules.h"

#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/text/NumberTexts.h"

#include <algorithm>
#include <limits>

namespace vexo::ui::overview {
namespace {

// "%@ of %@" with both sizes; each "—" when missing or 0.
QString usedOfTotal(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total)
{
    return translated("%@ of %@", byteText(used), byteText(total));
}

// A share in percent: "%.0f%%"-style value, a bar, and orange above the
// threshold (strictly), else the accent.
TileContent percentTile(const char* title, const char* systemImage, const char* format, std::optional<double> percent,
    double orangeAbove, std::optional<QString> caption)
{
    TileContent tile;
    tile.title = QString::fromUtf8(title);
    tile.systemImage = QString::fromUtf8(systemImage);
    tile.value = percent ? decimalFormatted(translated(format), { *percent }) : missingValueText();
    tile.caption = std::move(caption);
    if (percent)
        tile.progress = *percent / 100;
    tile.tint = percent && *percent > orangeAbove ? ThemeColor::orange : ThemeColor::accent;
    return tile;
}

} // namespace

QString byteText(std::optional<std::uint64_t> bytes)
{
    if (!bytes)
        return missingValueText();
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    return fileByteText(static_cast<qint64>(std::min(*bytes, largest)));
}

QString byteText(std::optional<qint64> bytes)
{
    return fileByteText(bytes);
}

QString greeting(const std::optional<SystemStatus>& status)
{
    if (!status)
        return translated("System overview");
    const QString host = status->host ? QString::fromStdString(*status->host) : translated("this Mac");
    if (!status->uptime)
        return host;
    return translated("%@ — up %@", host, QString::fromStdString(*status->uptime));
}

std::optional<QString> subtitle(const std::optional<SystemStatus>& status, bool isLoadingStatus)
{
    if (status && status->hardware) {
        const SystemStatus::Hardware& hardware = *status->hardware;
        QStringList parts;
        for (const auto* part : { &hardware.model, &hardware.osVersion, &hardware.cpuModel }) {
            if (*part)
                parts.append(QString::fromStdString(**part));
        }
        return parts.join(QStringLiteral(" · "));
    }
    if (isLoadingStatus)
        return translated("Reading system information…");
    return std::nullopt;
}

std::optional<SystemStatus::Disk> primaryDisk(const std::optional<SystemStatus>& status)
{
    if (!status || !status->disks || status->disks->empty())
        return std::nullopt;
    const std::vector<SystemStatus::Disk>& disks = *status->disks;
    const auto internal = std::find_if(
        disks.begin(), disks.end(), [](const SystemStatus::Disk& disk) { return disk.external != true; });
    return internal != disks.end() ? *internal : disks.front();
}

TileContent healthTile(const std::optional<SystemStatus>& status)
{
    const std::optional<std::int64_t> score = status ? status->healthScore : std::nullopt;
    TileContent tile;
    tile.title = QStringLiteral("Health");
    tile.systemImage = QStringLiteral("heart.text.square");
    tile.value = score ? QString::number(*score) : missingValueText();
    if (status && status->healthScoreMessage)
        tile.caption = QString::fromStdString(*status->healthScoreMessage);
    if (score)
        tile.progress = static_cast<double>(*score) / 100;
    if (!score || *score >= 75)
        tile.tint = ThemeColor::green;
    else if (*score >= 50)
        tile.tint = ThemeColor::orange;
    else
        tile.tint = ThemeColor::red;
    return tile;
}

std::optional<QString> freeSpaceCaption(std::optional<qint64> capacityBytes)
{
    if (!capacityBytes)
        return std::nullopt;
    return translated("of %@ on the startup disk", byteText(capacityBytes));
}

std::optional<double> freeSpaceFraction(std::optional<qint64> freeSpaceBytes, std::optional<qint64> capacityBytes)
{
    if (!freeSpaceBytes || !capacityBytes || *capacityBytes <= 0)
        return std::nullopt;
    return static_cast<double>(*freeSpaceBytes) / static_cast<double>(*capacityBytes);
}

TileContent freeSpaceTile(std::optional<qint64> freeSpaceBytes, std::optional<qint64> capacityBytes)
{
    TileContent tile;
    tile.title = QStringLiteral("Free space");
    tile.systemImage = QStringLiteral("internaldrive");
    tile.value = byteText(freeSpaceBytes);
    tile.caption = freeSpaceCaption(capacityBytes);
    tile.progress = freeSpaceFraction(freeSpaceBytes, capacityBytes);
    // The home face's Free space bar draws the used share; this one the free share.
    if (tile.progress)
        tile.progressDescription = translated("%lld%% free", qRound64(std::clamp(*tile.progress, 0.0, 1.0) * 100));
    tile.tint = tile.progress && *tile.progress < 0.1 ? ThemeColor::orange : ThemeColor::green;
    return tile;
}

TileContent memoryTile(const std::optional<SystemStatus>& status)
{
    const SystemStatus::Memory* memory = status && status->memory ? &*status->memory : nullptr;
    return percentTile("Memory", "memorychip", "%.0f%%", memory ? memory->usedPercent : std::nullopt, 85,
        memory ? std::optional(usedOfTotal(memory->used, memory->total)) : std::nullopt);
}

std::optional<QString> cpuCaption(const SystemStatus::CPU& cpu)
{
    if (cpu.load1 && cpu.load5 && cpu.load15)
        return decimalFormatted(translated("load %.2f / %.2f / %.2f"), { *cpu.load1, *cpu.load5, *cpu.load15 });
    if (cpu.coreCount)
        return translated("%lld cores", *cpu.coreCount);
    return std::nullopt;
}

TileContent cpuTile(const std::optional<SystemStatus>& status)
{
    const SystemStatus::CPU* cpu = status && status->cpu ? &*status->cpu : nullptr;
    return percentTile(
        "CPU load", "cpu", "%.0f%%", cpu ? cpu->usage : std::nullopt, 85, cpu ? cpuCaption(*cpu) : std::nullopt);
}

TileContent diskTile(const std::optional<SystemStatus>& status)
{
    const std::optional<SystemStatus::Disk> disk = primaryDisk(status);
    TileContent tile
        = percentTile("Startup disk", "externaldrive", "%.0f%% used", disk ? disk->usedPercent : std::nullopt, 90,
            disk ? std::optional(usedOfTotal(disk->used, disk->total)) : std::nullopt);
    if (disk && disk->mount)
        tile.title = QString::fromStdString(*disk->mount);
    return tile;
}

// Only the Trash's own size goes under the Trash label: an unknown size shows
// "—" rather than another figure (such as the disk's purgeable space).
TileContent trashTile(const std::optional<SystemStatus>& status)
{
    TileContent tile;
    tile.title = QStringLiteral("Trash");
    tile.systemImage = QStringLiteral("trash");
    tile.value = byteText(status ? status->trashSize : std::nullopt);
    tile.caption = status && status->trashApprox == true ? QStringLiteral("Approximate size")
                                                         : QStringLiteral("Waiting to be emptied");
    // An emptied Trash says so; "—" is for a size that is not known.
    if (status && status->trashSize == 0u) {
        tile.value = translated("Empty");
        tile.caption = QStringLiteral("The Trash is empty");
    }
    tile.tint = ThemeColor::secondary;
    return tile;
}

bool canRefresh(bool isLoadingStatus, bool isRunning)
{
    return !isLoadingStatus && !isRunning;
}

} // namespace vexo::ui::overview
