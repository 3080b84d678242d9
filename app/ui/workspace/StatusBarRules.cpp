#include "app/ui/workspace/StatusBarRules.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

namespace vexo::ui {

bool showsRunningState(bool isRunning, const std::optional<QString>& runningTitle)
{
    return isRunning && runningTitle.has_value();
}

IdleLook idleLook(const std::optional<RunSummary>& lastRun)
{
    if (!lastRun)
        return { QStringLiteral("circle"), ThemeColor::secondary, QStringLiteral("Ready") };
    if (lastRun->wasCancelled)
        return { QStringLiteral("circle"), ThemeColor::orange, QStringLiteral("Cancelled") };
    if (lastRun->status == 0)
        return { QStringLiteral("checkmark.circle"), ThemeColor::green, QStringLiteral("Finished") };
    return { QStringLiteral("circle"), ThemeColor::orange, QStringLiteral("Failed") };
}

QString idleText(const std::optional<RunSummary>& lastRun)
{
    const QString word = translated(idleLook(lastRun).word);
    if (!lastRun)
        return word;
    const double seconds = static_cast<double>(lastRun->startedAt.msecsTo(lastRun->finishedAt)) / 1000.0;
    return word + QStringLiteral(": ") + translated(lastRun->title) + QStringLiteral(" · ")
        + AppModel::format(seconds);
}

const std::optional<RunSummary>& latestFinished(
    const std::optional<RunSummary>& lastRun, const std::optional<RunSummary>& lastScan)
{
    if (!lastScan || (lastRun && lastRun->finishedAt > lastScan->finishedAt))
        return lastRun;
    return lastScan;
}

QString consoleSwitchTitle(bool isConsoleVisible)
{
    return isConsoleVisible ? translated("Hide output") : translated("Show output");
}

} // namespace vexo::ui
