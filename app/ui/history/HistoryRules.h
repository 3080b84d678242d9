#pragma once

#include "core/history/ActivityHistory.h"

#include <QString>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The History screen's texts and rules, without widgets.
namespace vexo::ui::history {

// "%lld sessions · %lld deletions" over the whole history: a missing history
// or list counts 0, and the filter never changes it.
QString countsText(const std::optional<ActivityHistory>& history);

// The limit picker's entry for a limit: "%lld entries".
QString limitEntryText(int limit);

// "operations: %@" and "deletions: %@", each only for a path that is there.
std::vector<QString> logPathLines(const std::optional<ActivityHistory::LogPaths>& logs);

QString emptySessionsText();
// With deletions recorded the filter is what hides them.
QString emptyDeletionsText(bool hasDeletions);

// A copy entry of a row's context menu: its title and the text it copies.
struct CopyAction {
    QString title;
    QString text;

    bool operator==(const CopyAction&) const = default;
};

// One run as its row shows it. The texts are worked out once, when the
// history arrives, never while painting.
struct SessionRowTexts {
    // Looked up; "session" when the run has no title.
    QString command;
    QString time;
    // "%lld items", only with a count.
    std::optional<QString> items;
    // The size text, or "—".
    QString size;
    std::optional<QString> raw;
    std::string id;
};

SessionRowTexts sessionRowTexts(const ActivityHistory::Session& session);
// "Copy raw entry", when the run has a raw text.
std::vector<CopyAction> copyActions(const SessionRowTexts& row);

// One removed path as its row shows it.
struct DeletionRowTexts {
    // The path, or "unknown path".
    QString path;
    // The time stamp's display text, when there is a time stamp.
    std::optional<QString> time;
    // Looked up, when the run is named.
    std::optional<QString> command;
    QString size;
    // What the copy entries copy, when the deletion has them.
    std::optional<QString> copiedPath;
    std::optional<QString> raw;
    std::string id;
    // The path and the run's title (not looked up) in lower case, for the
    // filter; none when missing.
    std::optional<QString> lowercasedPath;
    std::optional<QString> lowercasedCommand;
};

// Builds the rows of one history. A history holds up to hundreds of
// thousands of paths, which share few run titles and time stamps (to the
// minute), so each of those is looked up and read once.
class DeletionRowBuilder {
public:
    DeletionRowTexts operator()(const ActivityHistory::Deletion& deletion);

private:
    struct Command {
        QString shown;
        QString lowercased;
    };
    std::unordered_map<std::string, QString> times_;
    std::unordered_map<std::string, Command> commands_;
};

DeletionRowTexts deletionRowTexts(const ActivityHistory::Deletion& deletion);
// "Copy path" and "Copy raw entry", for what the deletion has.
std::vector<CopyAction> copyActions(const DeletionRowTexts& row);

// The filter query: the typed text in lower case, untrimmed (spaces count).
QString filterQuery(const QString& typed);
// An empty query keeps every row; otherwise the lower-cased path must
// contain it, or failing that the lower-cased run title.
bool matchesFilter(const DeletionRowTexts& row, const QString& query);

// A row is followed by a divider unless it carries the same id as the last
// row of its list (ids are not unique, so that can be more than one row).
bool showsDivider(const std::string& rowId, const std::string& lastRowId);

} // namespace vexo::ui::history
