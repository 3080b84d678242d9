#pragma once

#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/TileGridLayout.h"
#include "core/status/SystemStatus.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

// The header and tile rules of the Overview: pure functions of the status
// snapshot and the model's volume figures, so every threshold is table-tested
// without widgets. Texts that a widget looks up itself (tile titles, fixed
// captions) are returned as their English keys; texts with values filled in
// are returned looked up already.
namespace vexo::ui::overview {

// Byte texts of this screen: the file-style text, with "—" for a missing,
// zero or negative count.
QString byteText(std::optional<std::uint64_t> bytes);
QString byteText(std::optional<qint64> bytes);

// "System overview" without a status; otherwise the host (or "this Mac"),
// followed by " — up " and the uptime when the uptime is known.
QString greeting(const std::optional<SystemStatus>& status);

// The model, system and processor of the hardware record joined by " · "
// (empty when none is known); "Reading system information…" while a refresh
// the user asked for runs without a hardware record; otherwise none.
std::optional<QString> subtitle(const std::optional<SystemStatus>& status, bool isLoadingStatus);

// The disk the Disk tile describes: the first one that is not external (or
// does not say), else the first one; none without disks.
std::optional<SystemStatus::Disk> primaryDisk(const std::optional<SystemStatus>& status);

struct TileContent {
    // English key; the tile looks it up.
    QString title;
    QString value;
    std::optional<QString> caption;
    QString systemImage;
    // 0 to 1; no bar when absent.
    std::optional<double> progress;
    ThemeColor tint = ThemeColor::accent;
    // Which share the bar draws, in words, when the title does not say it
    // ("27% free").
    std::optional<QString> progressDescription;

    bool operator==(const TileContent&) const = default;
};

TileContent healthTile(const std::optional<SystemStatus>& status);
TileContent freeSpaceTile(std::optional<qint64> freeSpaceBytes, std::optional<qint64> capacityBytes);
TileContent memoryTile(const std::optional<SystemStatus>& status);
TileContent cpuTile(const std::optional<SystemStatus>& status);
TileContent diskTile(const std::optional<SystemStatus>& status);
TileContent trashTile(const std::optional<SystemStatus>& status);

// "of 500 GB on the startup disk"; none without a capacity.
std::optional<QString> freeSpaceCaption(std::optional<qint64> capacityBytes);
// Free ÷ capacity when both are known and the capacity is above 0.
std::optional<double> freeSpaceFraction(std::optional<qint64> freeSpaceBytes, std::optional<qint64> capacityBytes);
// "load 1.00 / 2.00 / 3.00" with all three averages, else "8 cores", else none.
std::optional<QString> cpuCaption(const SystemStatus::CPU& cpu);

// Refresh is refused while a refresh shows its progress or a run is going.
bool canRefresh(bool isLoadingStatus, bool isRunning);

} // namespace vexo::ui::overview
