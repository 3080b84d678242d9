/*
 * Turns recorded history into the strings a screen shows, copies and filters by. Sessions and
 * deletions are each flattened into a row struct of ready texts, and the copy entries and the
 * filter then work from that struct alone, without going back to the record. Optional fields stay
 * optional where absence matters later, and become a placeholder text where something has to be
 * shown.
 */
#include "app/ui/history/HistoryRules.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryTime.h"
#include "app/ui/kit/text/ByteTexts.h"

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
    // The unsigned size is cast to qint64 because the count is passed on to a %lld placeholder.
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
    // The recorded title itself serves as the lookup key, so the shown text can differ from the
    // recorded one.
    row.command = session.command ? translated(QString::fromStdString(*session.command)) : translated("session");
    row.time = HistoryTime::range(qtText(session.startedAt), qtText(session.endedAt));
    if (session.items)
        row.items = translated("%lld items", *session.items);
    row.size = sizeText(session.size);
    row.raw = qtText(session.raw);
    row.id = session.id();
    return row;
}

std::vector<CopyAction> copyActions(const SessionRowTexts& row)
{
    if (!row.raw)
        return {};
    return { { translated("Copy raw entry"), *row.raw } };
}

// Fills one row, using the two maps as caches that live as long as the builder. A text cached for
// a time stamp is reused as it is for each later row with the same stamp.
DeletionRowTexts DeletionRowBuilder::operator()(const ActivityHistory::Deletion& deletion)
{
    DeletionRowTexts row;
    row.copiedPath = qtText(deletion.path);
    row.path = row.copiedPath ? *row.copiedPath : translated("unknown path");
    // Lowered from the recorded path, not from the shown text, so typing "unknown" does not match
    // rows that merely show the placeholder.
    if (row.copiedPath)
        row.lowercasedPath = row.copiedPath->toLower();
    if (deletion.timestamp) {
        // One map operation both finds and inserts: a new key gets an empty value, and isNew says
        // it still has to be filled. Of two deletions with the same stamp, the first formats it
        // and the second takes the stored text.
        auto [time, isNew] = times_.try_emplace(*deletion.timestamp);
        if (isNew)
            time->second = HistoryTime::display(QString::fromStdString(*deletion.timestamp));
        row.time = time->second;
    }
    if (deletion.command) {
        auto [command, isNew] = commands_.try_emplace(*deletion.command);
        if (isNew) {
            const QString text = QString::fromStdString(*deletion.command);
            command->second = { translated(text), text.toLower() };
        }
        row.command = command->second.shown;
        row.lowercasedCommand = command->second.lowercased;
    }
    row.size = sizeText(deletion.size);
    row.raw = qtText(deletion.raw);
    row.id = deletion.id();
    return row;
}

DeletionRowTexts deletionRowTexts(const ActivityHistory::Deletion& deletion)
{
    // Each call starts with empty caches, so nothing is shared between calls; for a long list,
    // keep one DeletionRowBuilder and call it per deletion.
    return DeletionRowBuilder()(deletion);
}

std::vector<CopyAction> copyActions(const DeletionRowTexts& row)
{
    std::vector<CopyAction> actions;
    if (row.copiedPath)
        actions.push_back({ translated("Copy path"), *row.copiedPath });
    if (row.raw)
        actions.push_back({ translated("Copy raw entry"), *row.raw });
    return actions;
}

QString filterQuery(const QString& typed)
{
    return typed.toLower();
}

// The comparison is case-sensitive, so the query has to come from filterQuery: "lib" finds
// "/Library/Caches" through its lowered form, while "Lib" would find nothing.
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
