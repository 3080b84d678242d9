#include "app/ui/clean/CleanRules.h"

#include "app/model/AppModel.h"
#include "app/model/CleanRunPolicy.h"
#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"

#include <algorithm>
#include <array>

namespace vexo::ui {

bool showsLiveResults(CleanRunMode mode, bool lastCleanWasDryRun)
{
    return mode == CleanRunMode::live && !lastCleanWasDryRun;
}

TintedText modeBadge(std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun)
{
    if (!reportMode)
        return { translated("No results yet"), ThemeColor::secondary, 0.12 };
    if (showsLiveResults(*reportMode, lastCleanWasDryRun))
        return { translated("Live results"), ThemeColor::green, 0.18 };
    return { translated(QString::fromStdString(modeText(*reportMode))), ThemeColor::accent, 0.15 };
}

TintedText headerBadge(bool isRunning, std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun)
{
    if (isRunning)
        return { translated("Running"), ThemeColor::accent, 0.15 };
    return modeBadge(reportMode, lastCleanWasDryRun);
}

QString purposeText(bool isRunning, std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun)
{
    if (isRunning)
        return translated("Working… You can keep using your Mac. Press Stop at any time; anything not yet "
                          "removed stays where it is.");
    if (!reportMode)
        return translated("A preview shows exactly what would be deleted and how much space it frees. Nothing is "
                          "removed until you press Clean now.");
    if (showsLiveResults(*reportMode, lastCleanWasDryRun))
        return translated(
            "These are the results of a real cleanup. Removed items are listed with the space they gave back.");
    return translated("This is a preview: nothing has been deleted. Press Clean now to remove these items for real.");
}

LastRunTexts lastRunTexts(const RunSummary& run)
{
    const double seconds = static_cast<double>(run.startedAt.msecsTo(run.finishedAt)) / 1000.0;
    const QString duration = AppModel::format(seconds);
    if (run.wasCancelled)
        return { translated("Cancelled"), ThemeColor::orange, duration };
    if (run.status != 0)
        return { translated("Failed"), ThemeColor::orange, duration };
    return { translated("Finished"), ThemeColor::secondary, duration };
}

std::optional<LastRunTexts> headerLastRun(const std::optional<RunSummary>& lastRun, bool isRunning)
{
    if (!lastRun || isRunning)
        return std::nullopt;
    return lastRunTexts(*lastRun);
}

QString pickerSummary(const std::vector<EngineTarget>& selectedTargets, std::size_t userTargetCount,
    std::size_t administratorTargetCount, bool includeSystemLocations)
{
    const std::size_t total = userTargetCount + (includeSystemLocations ? administratorTargetCount : 0);
    QString summary = translated("%lld of %lld kinds of files selected", selectedTargets.size(), total);
    const bool includesTrash = std::any_of(selectedTargets.begin(), selectedTargets.end(),
        [](const EngineTarget& target) { return target.id == "trash"; });
    if (includesTrash)
        summary += translated(" · includes emptying the Trash");
    return summary;
}

std::vector<TargetGroup> targetGroups(const std::vector<EngineTarget>& userTargets)
{
    using Category = EngineTarget::Category;
    std::vector<TargetGroup> groups;
    for (Category category : { Category::caches, Category::logs, Category::trash, Category::developer,
             Category::browsers, Category::system }) {
        TargetGroup group { category, {} };
        std::copy_if(userTargets.begin(), userTargets.end(), std::back_inserter(group.targets),
            [category](const EngineTarget& target) { return target.category == category; });
        if (!group.targets.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

Qt::CheckState groupCheckState(bool isOn, std::size_t tickedChildren, std::size_t children)
{
    if (children == 0)
        return isOn ? Qt::Checked : Qt::Unchecked;
    if (!isOn || tickedChildren == 0)
        return Qt::Unchecked;
    return tickedChildren >= children ? Qt::Checked : Qt::PartiallyChecked;
}

QString categorySymbol(EngineTarget::Category category)
{
    switch (category) {
    case EngineTarget::Category::caches:
        return QStringLiteral("shippingbox");
    case EngineTarget::Category::logs:
        return QStringLiteral("doc.text.magnifyingglass");
    case EngineTarget::Category::trash:
        return QStringLiteral("trash");
    case EngineTarget::Category::developer:
        return QStringLiteral("hammer");
    case EngineTarget::Category::browsers:
        return QStringLiteral("safari");
    case EngineTarget::Category::system:
        break;
    }
    return QStringLiteral("gearshape.2");
}

std::vector<TintedText> targetBadges(const EngineTarget& target)
{
    std::vector<TintedText> badges;
    if (!target.isSafeByDefault)
        badges.push_back({ translated("Check first"), ThemeColor::orange, 0.18 });
    if (target.id == "trash")
        badges.push_back({ translated("Permanent"), ThemeColor::red, 0.15 });
    return badges;
}

std::vector<StateFilterEntry> stateFilterEntries()
{
    return {
        { translated("All states"), std::nullopt },
        { translated("Planned"), CleanItemState::planned },
        { translated("Cleaned"), CleanItemState::cleaned },
        { translated("Needs review"), CleanItemState::review },
        { translated("Skipped"), CleanItemState::skipped },
        { translated("Information"), CleanItemState::info },
    };
}

QString itemCountText(std::int64_t visible, std::int64_t total)
{
    return translated("%lld of %lld items", visible, total);
}

QString sectionCountText(std::size_t listedItems)
{
    return translated("%lld", listedItems);
}

std::optional<QString> sectionPlannedText(std::int64_t plannedBytes)
{
    if (plannedBytes <= 0)
        return std::nullopt;
    return fileByteText(plannedBytes);
}

QString itemSizeText(const CleanItem& item)
{
    if (item.sizeText)
        return QString::fromStdString(*item.sizeText);
    return fileByteText(item.sizeBytes);
}

ThemeColor itemSizeColor(const CleanItem& item)
{
    return item.sizeBytes ? ThemeColor::primary : ThemeColor::tertiary;
}

QString copyLineText(const CleanItem& item)
{
    return QString::fromStdString(item.label) + QStringLiteral(" — ") + itemSizeText(item);
}

DotColor stateDotColor(CleanItemState state)
{
    switch (state) {
    case CleanItemState::planned:
        return { ThemeColor::accent };
    case CleanItemState::cleaned:
        return { ThemeColor::green };
    case CleanItemState::review:
        return { ThemeColor::orange };
    case CleanItemState::skipped:
        return { ThemeColor::secondary, 0.6 };
    case CleanItemState::info:
        break;
    }
    return { ThemeColor::secondary };
}

NoteLook noteLook(CleanNote::Kind kind)
{
    if (kind == CleanNote::Kind::warning)
        return { QStringLiteral("exclamationmark.triangle"), ThemeColor::orange };
    return { QStringLiteral("info.circle"), ThemeColor::secondary };
}

QString summaryTitle(const CleanReport& report)
{
    return report.summary.headline ? QString::fromStdString(*report.summary.headline) : QStringLiteral("Summary");
}

QString summaryAmountText(const CleanReport& report)
{
    const CleanSummary& summary = report.summary;
    if (summary.potentialSpaceText)
        return QString::fromStdString(*summary.potentialSpaceText);
    if (summary.trackedCleanupText)
        return QString::fromStdString(*summary.trackedCleanupText);
    std::int64_t planned = 0;
    for (const auto& section : report.sections)
        planned += section.plannedBytes();
    if (planned > 0)
        return standardByteText(planned);
    return fileByteText(report.reclaimableBytes());
}

QString reclaimableCaption(const CleanReport& report, bool lastCleanWasDryRun)
{
    return showsLiveResults(report.mode, lastCleanWasDryRun) ? translated("reclaimed in this run")
                                                             : translated("can be removed");
}

RunEndAnnouncement runEndAnnouncement(const CleanReport& report, bool lastCleanWasDryRun, const RunSummary& run,
    const std::optional<QString>& error)
{
    const QString text = translated(summaryTitle(report)) + QStringLiteral(", ") + lastRunTexts(run).status;
    if (error)
        return { text, translated(*error) };
    return { text, summaryAmountText(report) + QLatin1Char(' ') + reclaimableCaption(report, lastCleanWasDryRun) };
}

QString cleanErrorTitle(const QString& cleanError)
{
    return CleanRunPolicy::isNothingToRunText(cleanError) ? QStringLiteral("Nothing was cleaned")
                                                          : QStringLiteral("The cleanup run did not finish");
}

std::int64_t freedEarlier(const CleanReport& report, std::int64_t totalFreedBytes)
{
    const std::int64_t thisRun = std::max<std::int64_t>(0, report.summary.trackedCleanupBytes.value_or(0));
    return std::max<std::int64_t>(0, totalFreedBytes - thisRun);
}

std::vector<std::pair<QString, QString>> summaryDetailRows(
    const CleanReport& report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes)
{
    const CleanSummary& summary = report.summary;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    const auto number = [](std::int64_t value) { return QString::number(value); };
    std::vector<std::pair<QString, QString>> rows;
    if (summary.potentialSpaceText) {
        QString value = text(*summary.potentialSpaceText);
        if (summary.potentialSpaceIsPartial)
            value += translated(" (partial)");
        rows.emplace_back(QStringLiteral("Space that can be freed"), value);
    }
    if (summary.trackedCleanupText)
        rows.emplace_back(
            QStringLiteral("Already reclaimed earlier"), standardByteText(freedEarlier(report, totalFreedBytes)));
    if (summary.items)
        rows.emplace_back(QStringLiteral("Items in this run"), number(*summary.items));
    if (summary.itemsCleaned && !lastCleanWasDryRun)
        rows.emplace_back(QStringLiteral("Items cleaned"), number(*summary.itemsCleaned));
    if (summary.categories)
        rows.emplace_back(QStringLiteral("Categories"), number(*summary.categories));
    if (report.freeSpaceBefore)
        rows.emplace_back(QStringLiteral("Free space before"), text(*report.freeSpaceBefore));
    if (summary.freeSpaceText)
        rows.emplace_back(QStringLiteral("Free space after"), text(*summary.freeSpaceText));
    // What this run removed, not the change of free space: other programs
    // write meanwhile, which could make it negative. A preview frees nothing.
    if (!lastCleanWasDryRun) {
        if (summary.trackedCleanupBytes)
            rows.emplace_back(
                QStringLiteral("Freed"), standardByteText(std::max<std::int64_t>(0, *summary.trackedCleanupBytes)));
        else if (summary.freeSpaceDeltaText && !summary.freeSpaceDeltaText->starts_with("\u2212"))
            rows.emplace_back(QStringLiteral("Freed"), text(*summary.freeSpaceDeltaText));
    }
    return rows;
}

QString summaryNoteLine(const std::string& note)
{
    return translated("• %@", note);
}

QString emptySectionsText(const CleanReport& report)
{
    return report.isEmpty() ? translated("Nothing to clean. Your Mac is already tidy.")
                            : translated("No items match the current filter.");
}

} // namespace vexo::ui
