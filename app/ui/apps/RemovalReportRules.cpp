#include "app/ui/apps/RemovalReportRules.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"

#include <QStringList>

namespace vexo::ui::apps {

QString reportTitleKey(const EngineCleanReport& report)
{
    return report.wasCancelled ? QStringLiteral("Removal stopped") : QStringLiteral("Removal finished");
}

std::array<ReportTile, 4> reportTiles(const EngineCleanReport& report)
{
    // What Flatpak uninstalled is gone, not in the Trash; its own note says so.
    std::int64_t uninstalledBytes = 0;
    std::int64_t uninstalledFiles = 0;
    const std::vector<EngineRemovalOutcome> uninstalled = report.uninstalled();
    for (const EngineRemovalOutcome& outcome : uninstalled) {
        uninstalledBytes += outcome.byteCount;
        uninstalledFiles += outcome.fileCount;
    }
    const auto moved = report.removed().size() - uninstalled.size();
    const auto failed = report.failed().size();
    return { {
        { QStringLiteral("In the Trash"), standardByteText(report.freedBytes() - uninstalledBytes),
            translated("%lld files", report.removedFileCount() - uninstalledFiles), QStringLiteral("internaldrive"),
            ThemeColor::accent },
        { QStringLiteral("Moved"), QString::number(moved),
            moved == 1 ? QStringLiteral("item") : QStringLiteral("items"), QStringLiteral("trash"), ThemeColor::green },
        { QStringLiteral("Failed"), QString::number(failed),
            failed >= 1 ? QStringLiteral("see the list") : QStringLiteral("nothing left behind"),
            failed >= 1 ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("checkmark.shield"),
            failed >= 1 ? ThemeColor::orange : ThemeColor::green },
        { QStringLiteral("Took"), AppModel::format(report.duration), std::nullopt, QStringLiteral("clock"),
            ThemeColor::accent },
    } };
}

QString reportAnnouncementDetails(const EngineCleanReport& report)
{
    QStringList parts;
    const std::array<ReportTile, 4> tiles = reportTiles(report);
    // The time it took is left out: it says nothing of what became of the
    // files. "Moved" has its unit for a caption ("3 items").
    for (std::size_t index = 0; index + 1 < tiles.size(); ++index) {
        const ReportTile& tile = tiles[index];
        QString part = translated(tile.title) + QStringLiteral(": ") + tile.value;
        if (tile.caption)
            part += (index == 1 ? QStringLiteral(" ") : QStringLiteral(", ")) + translated(*tile.caption);
        parts.append(part + QLatin1Char('.'));
    }
    return parts.join(QLatin1Char(' '));
}

bool showsTrashNote(const EngineCleanReport& report)
{
    return report.removed().size() > report.uninstalled().size();
}

bool showsUninstallNote(const EngineCleanReport& report)
{
    return !report.uninstalled().empty();
}

bool showsStopWarning(const EngineCleanReport& report)
{
    return report.wasCancelled;
}

std::vector<FailedEntry> failedEntries(const EngineCleanReport& report)
{
    std::vector<FailedEntry> entries;
    for (const EngineRemovalOutcome& outcome : report.failed()) {
        std::optional<QString> reason;
        if (outcome.error)
            reason = translated(QString::fromStdString(*outcome.error));
        entries.push_back({ QString::fromStdString(outcome.url), reason });
    }
    return entries;
}

} // namespace vexo::ui::apps
