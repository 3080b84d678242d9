#include "app/model/CleanFinish.h"

#include "app/model/ModelRules.h"
#include "app/model/Texts.h"
#include "core/format/ByteText.h"

#include <algorithm>

namespace vexo::CleanFinish {
namespace {

QString displayName(const EngineTarget& target)
{
    return translated(QString::fromStdString(target.name));
}

} // namespace

std::optional<QString> accessNotice(const std::vector<TargetOutcome>& outcomes, bool hasFullDiskAccess)
{
    const bool hasUnreadable = std::any_of(outcomes.begin(), outcomes.end(),
        [](const TargetOutcome& outcome) { return outcome.scan.unreadableCount > 0; });
    if (hasUnreadable)
        return translated("Part of a scanned location could not be read. Granting Full Disk Access in System "
                          "Settings lets the app measure it completely.");
    if (hasFullDiskAccess)
        return std::nullopt;
    // The same text the access probe shows and takes away again.
    return ModelRules::fullDiskAccessNotice();
}

bool needsSnapshotCheck(
    std::int64_t freedBytes, std::optional<std::int64_t> freeSpaceBefore, std::optional<std::int64_t> freeSpaceAfter)
{
    if (!freeSpaceBefore || !freeSpaceAfter || freedBytes <= snapshotCheckThreshold)
        return false;
    return *freeSpaceAfter - *freeSpaceBefore < freedBytes / 2;
}

QString spaceNotYetReturnedReason(bool hasLocalSnapshots)
{
    if (hasLocalSnapshots)
        return translated(
            "Part of this space will show as free within a day, once macOS clears its Time Machine copy.");
    return translated("macOS may take a little while to show all of this space as free.");
}

std::vector<std::pair<LogLine::Kind, QString>> closingLines(
    const std::vector<TargetOutcome>& outcomes, bool dryRun, std::int64_t reclaimableBytes, std::int64_t freedBytes)
{
    std::vector<std::pair<LogLine::Kind, QString>> lines;
    for (const TargetOutcome& outcome : outcomes) {
        if (!outcome.report)
            continue;
        const QString name = displayName(outcome.target);
        lines.emplace_back(LogLine::Kind::success,
            translated("%@: %lld removed, %@ freed", name, static_cast<qint64>(outcome.report->removed().size()),
                format::amountText(outcome.report->freedBytes())));
        if (const auto failed = static_cast<qint64>(outcome.report->failed().size()); failed > 0)
            lines.emplace_back(
                LogLine::Kind::warning, translated("%@: %lld item(s) could not be removed.", name, failed));
    }
    if (dryRun)
        lines.emplace_back(LogLine::Kind::notice,
            translated("Preview only: %@ would be freed. Nothing was removed.", format::amountText(reclaimableBytes)));
    else
        lines.emplace_back(LogLine::Kind::success, translated("%@ freed.", format::amountText(freedBytes)));
    return lines;
}

std::int64_t failureCount(const std::vector<TargetOutcome>& outcomes)
{
    std::int64_t count = 0;
    for (const TargetOutcome& outcome : outcomes) {
        if (outcome.report)
            count += static_cast<std::int64_t>(outcome.report->failed().size());
    }
    return count;
}

std::vector<ActivityStore::RemovedPath> removalPaths(
    const std::vector<TargetOutcome>& outcomes, std::chrono::system_clock::time_point now)
{
    std::vector<ActivityStore::RemovedPath> paths;
    for (const TargetOutcome& outcome : outcomes) {
        if (!outcome.report)
            continue;
        for (const EngineRemovalOutcome& item : outcome.report->outcomes) {
            const bool failed = item.error.has_value();
            paths.push_back(
                ActivityStore::RemovedPath { Uuid::random(), now, item.url, failed ? 0 : item.byteCount, failed });
        }
    }
    return paths;
}

std::optional<QString> cleanError(
    const std::vector<TargetOutcome>& outcomes, const std::function<bool()>& isFlagSet, bool wasCancelled)
{
    for (const TargetOutcome& outcome : outcomes) {
        if (outcome.target.access != EngineTarget::Access::administrator || !outcome.report
            || !outcome.report->wasCancelled)
            continue;
        // Stop pressed: the step ended because the user asked, not at the prompt.
        if (isFlagSet())
            break;
        return QStringLiteral("The password prompt was cancelled, so system files were left as they were. "
                              "Everything else was cleaned.");
    }
    if (failureCount(outcomes) > 0 && !wasCancelled)
        return QStringLiteral("Some items could not be removed. The list marks each one with the reason.");
    return std::nullopt;
}

} // namespace vexo::CleanFinish
