/*
 * Lays out a finished run as text and stores such a text under a name that is still free. Building
 * the text touches no file, while write() takes it ready-made, has the name chosen from the run's
 * start time and hands both to the atomic writer.
 */
#include "app/model/OperationLog.h"

#include "app/model/LogDates.h"
#include "app/model/TextFile.h"

#include <QFileInfo>

namespace vexo::OperationLog {
namespace {

bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone, so the link itself is tested
    // too; such a name also counts as taken.
    return info.exists() || info.isSymLink();
}

} // namespace

QString text(const RunSummary& summary, const QString& appVersion, const QString& engineVersion,
    const std::deque<SessionLine>& sessionLines)
{
    QString result;
    const auto line = [&result](const QString& content) {
        result += content;
        result += u'\n';
    };
    line(QStringLiteral("Vexo Cleaner operation log"));
    line(QStringLiteral("App: ") + appVersion);
    line(QStringLiteral("Engine: ") + engineVersion);
    line(QStringLiteral("Command: ") + summary.arguments.join(u' '));
    line(QStringLiteral("Started: ") + LogDates::logTimestamp(summary.startedAt));
    line(QStringLiteral("Finished: ") + LogDates::logTimestamp(summary.finishedAt));
    line(QStringLiteral("Status: ") + QString::number(summary.status));
    line(QStringLiteral("Cancelled by user: ")
        + (summary.wasCancelled ? QStringLiteral("true") : QStringLiteral("false")));
    line(QStringLiteral("--- output ---"));
    for (const SessionLine& entry : sessionLines) {
        // The stamp already ends in a space, so the text follows directly; appending both parts
        // avoids the temporary string joined() would build.
        result += entry.stamp;
        result += entry.text;
        result += u'\n';
    }
    return result;
}

QString availablePath(const QString& folder, const QDateTime& startedAt)
{
    const QString base = folder + QStringLiteral("/cleanup-") + LogDates::fileTimestamp(startedAt);
    QString path = base + QStringLiteral(".log");
    // The plain name counts as the first, so numbering starts at 2: with "-2.log" taken as well,
    // the second pass tries "-3.log".
    for (int suffix = 2; isTaken(path); ++suffix)
        path = base + u'-' + QString::number(suffix) + QStringLiteral(".log");
    return path;
}

WriteResult write(const QString& folder, const QDateTime& startedAt, const QString& text)
{
    const QString path = availablePath(folder, startedAt);
    if (std::optional<QString> error = writeTextFileAtomically(path, text))
        return { std::nullopt, std::move(*error) };
    return { path, {} };
}

} // namespace vexo::OperationLog
