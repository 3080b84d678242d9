#include "app/ui/history/HistoryRules.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryTime.h"
#include "app/ui/kit/ByteTexts.h"

namespace vexo::ui::history {
namespace {

std::optional<QString> qtText(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

QString sizeText(const std::optional<std::string>& size)
{
    return size ? QString::fromStdString(*size) : missingValueText();
}

qint64 countOf(const auto& list)
{
    return list ? static_cast<qint64>(list->size()) : 0;
}

} // namespace

QString countsText(const std::optional<ActivityHistory>& history)
{
    const qint64 sessions = history ? countOf(history->sessions) : 0;
    const qint64 deletions = history ? countOf(history->deletions) : 0;
    return translated("%lld sessions · %lld deletions", sessions, deletions);
}

QString limitEntryText(int limit)
{
    return translated("%lld entries", limit);
}

std::vector<QString> logPathLines(const std::optional<ActivityHistory::LogPaths>& logs)
{
    std::vector<QString> lines;
    if (!logs)
        return lines;
    if (logs->operations)
        lines.push_back(translated("operations: %@", *logs->operations));
    if (logs->deletions)
        lines.push_back(translated("deletions: %@", *logs->deletions));
    return lines;
}

QString emptySessionsText()
{
    return translated("No cleanup sessions have been recorded yet. Run a cleanup and it appears here.");
}

QString emptyDeletionsText(bool hasDeletions)
{
    return hasDeletions ? translated("No deletions match the filter.")
                        : translated("Nothing has been deleted on this Mac yet.");
}

SessionRowTexts sessionRowTexts(const ActivityHistory::Session& session)
{
    SessionRowTexts row;
    row.command = session.command ? translated(QString::fromStdString(*session.command)) : translated("session");
    row.time = HistoryTime::range(qtText(session.startedAt), qtText(session.endedAt));
    if (session.items)
        row.items = translated("%lld items", *session.items);
    row.size = sizeText(session.size);
    if (session.raw)
        row.copyActions.push_back({ translated("Copy raw entry"), QString::fromStdString(*session.raw) });
    row.id = session.id();
    return row;
}

DeletionRowTexts deletionRowTexts(
    const ActivityHistory::Deletion& deletion, const std::function<QString(const QString&)>& lookUpCommand)
{
    DeletionRowTexts row;
    const std::optional<QString> path = qtText(deletion.path);
    const std::optional<QString> command = qtText(deletion.command);
    row.path = path ? *path : translated("unknown path");
    if (deletion.timestamp)
        row.time = HistoryTime::display(QString::fromStdString(*deletion.timestamp));
    if (command)
        row.command = lookUpCommand(*command);
    row.size = sizeText(deletion.size);
    if (path)
        row.copyActions.push_back({ translated("Copy path"), *path });
    if (deletion.raw)
        row.copyActions.push_back({ translated("Copy raw entry"), QString::fromStdString(*deletion.raw) });
    row.id = deletion.id();
    if (path)
        row.lowercasedPath = path->toLower();
    if (command)
        row.lowercasedCommand = command->toLower();
    return row;
}

DeletionRowTexts deletionRowTexts(const ActivityHistory::Deletion& deletion)
{
    return deletionRowTexts(deletion, [](const QString& command) { return translated(command); });
}

QString filterQuery(const QString& typed)
{
    return typed.toLower();
}

bool matchesFilter(const DeletionRowTexts& row, const QString& query)
{
    if (query.isEmpty())
        return true;
    if (row.lowercasedPath && row.lowercasedPath->contains(query))
        return true;
    return row.lowercasedCommand && row.lowercasedCommand->contains(query);
}

bool showsDivider(const std::string& rowId, const std::string& lastRowId)
{
    return rowId != lastRowId;
}

} // namespace vexo::ui::history
