#pragma once

#include "app/ui/kit/style/Theme.h"
#include "core/engine/clean/EngineCleaner.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The rules of the removal report card, as pure functions so they can be
// tested as tables.
namespace vexo::ui::apps {

// The card's title key: "Removal stopped" or "Removal finished".
QString reportTitleKey(const EngineCleanReport& report);

// What a screen reader hears after the card's title when the removal ends:
// its tiles but the time, as one line ("In the Trash: 12 KB, 3 files. Moved:
// 3 items. Failed: 0, nothing left behind.").
QString reportAnnouncementDetails(const EngineCleanReport& report);

// One of the four tiles. Title and caption are English keys the tile looks
// up; the value is shown as given.
struct ReportTile {
    QString title;
    QString value;
    std::optional<QString> caption;
    QString systemImage;
    ThemeColor tint = ThemeColor::accent;

    bool operator==(const ReportTile&) const = default;
};

// "In the Trash", "Moved", "Failed" and "Took", in that order. What Flatpak
// uninstalled counts in none of the first two.
std::array<ReportTile, 4> reportTiles(const EngineCleanReport& report);

// The note that removed items can be put back, shown when anything moved to
// the Trash.
bool showsTrashNote(const EngineCleanReport& report);
// The note that Flatpak uninstalled the application, which is not in the Trash.
bool showsUninstallNote(const EngineCleanReport& report);
// The warning that the run was stopped.
bool showsStopWarning(const EngineCleanReport& report);

// One entry of "Could not be removed": the path as it is and the reason
// looked up.
struct FailedEntry {
    QString path;
    std::optional<QString> reason;

    bool operator==(const FailedEntry&) const = default;
};
std::vector<FailedEntry> failedEntries(const EngineCleanReport& report);

} // namespace vexo::ui::apps
