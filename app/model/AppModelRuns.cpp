#include "app/model/AppModel.h"

#include "app/model/DurationText.h"
#include "app/model/OperationLog.h"
#include "app/model/Texts.h"
#include "core/platform/AppPaths.h"

namespace vexo {

std::optional<RunContext> AppModel::beginRun(const QString& title, const QStringList& arguments)
{
    if (isRunning_) {
        append(LogLine::Kind::warning, translated("An operation is already running; wait for it to finish."));
        return std::nullopt;
    }
    // Lines the workers of an earlier run sent late still belong to it.
    flushInbox();
    const QDateTime startedAt = now();
    auto flag = std::make_shared<CancellationFlag>();
    const QString commandLine = arguments.join(u' ');
    currentFlag_ = flag;
    setRunning(true);
    setRunningTitle(title);
    setRunningCommandLine(commandLine);
    sessionLines_.clear();
    if (openConsoleOnRun_)
        setConsoleVisible(true);
    append(LogLine::make(LogLine::Kind::notice, title, startedAt));
    append(LogLine::make(LogLine::Kind::command, commandLine, startedAt));
    return RunContext { title, arguments, startedAt, std::move(flag), makeProgressSink() };
}

void AppModel::completeRun(const RunContext& context, qint32 status, std::optional<bool> wasCancelled)
{
    // The run's own output comes before its closing line and into its file.
    flushInbox();
    const QDateTime finishedAt = now();
    const bool isCancelled = wasCancelled.value_or(context.flag && context.flag->isCancelled());
    const RunSummary summary { QUuid::createUuid(), context.title, context.arguments, status, context.startedAt,
        finishedAt, isCancelled };
    setLastRun(summary);
    currentFlag_.reset();
    setRunning(false);
    setRunningTitle(std::nullopt);
    setRunningCommandLine(std::nullopt);

    const QString duration = format(static_cast<double>(context.startedAt.msecsTo(finishedAt)) / 1000.0);
    if (isCancelled)
        append(LogLine::make(LogLine::Kind::warning, translated("Stopped after %@.", duration), finishedAt));
    else if (status != 0)
        append(LogLine::make(LogLine::Kind::error,
            translated("Finished with %lld problem(s) in %@.", static_cast<qint64>(status), duration), finishedAt));
    else
        append(LogLine::make(LogLine::Kind::success, translated("Finished in %@.", duration), finishedAt));

    writeSessionLog(summary);
    refreshCapacities();
}

void AppModel::stopCurrentRun()
{
    const std::shared_ptr<CancellationFlag> flag = currentFlag_;
    if (!flag)
        return;
    append(LogLine::Kind::warning, translated("Stopping — the current location is finished first, then the run ends."));
    flag->cancel();
}

void AppModel::writeSessionLog(const RunSummary& summary)
{
    if (sessionLines_.empty())
        return;
    const QString text = OperationLog::text(summary, appVersion(), engineVersion_, sessionLines_);
    const std::string folder = logsFolder().toStdString();
    if (!AppPaths::createDirectory(folder)) {
        setLastSessionLogURL(std::nullopt);
        return;
    }
    const OperationLog::WriteResult result
        = OperationLog::write(QString::fromStdString(folder), summary.startedAt, text);
    setLastSessionLogURL(result.path);
    // Logged after the file was built, so the warning is not in it.
    if (!result.path)
        append(LogLine::Kind::warning, translated("The operation log could not be saved: %@", result.error));
}

QString AppModel::format(double duration)
{
    return durationText(duration);
}

void AppModel::setRunning(bool running)
{
    publish(isRunning_, running, &AppModel::isRunningChanged);
}

void AppModel::setRunningTitle(std::optional<QString> title)
{
    publish(runningTitle_, std::move(title), &AppModel::runningTitleChanged);
}

void AppModel::setRunningCommandLine(std::optional<QString> commandLine)
{
    publish(runningCommandLine_, std::move(commandLine), &AppModel::runningCommandLineChanged);
}

void AppModel::setLastRun(std::optional<RunSummary> summary)
{
    publish(lastRun_, std::move(summary), &AppModel::lastRunChanged);
}

void AppModel::setLastSessionLogURL(std::optional<QString> url)
{
    publish(lastSessionLogURL_, std::move(url), &AppModel::lastSessionLogURLChanged);
}

} // namespace vexo
