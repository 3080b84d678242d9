/*
 * Mirrors the model's log as list rows and filters them by line number. Each line gets a running
 * number, and its position in lines_ is that number less firstNumber_. Dropping lines from the
 * front therefore only raises firstNumber_, and the numbers left in shown_ stay valid without
 * being rewritten. While no filter is set, shown_ is empty and rows map straight to positions.
 * Times and heights are cached in the entries, so they live exactly as long as their lines do.
 */
#include "app/ui/workspace/LogListModel.h"

#include "app/model/AppModel.h"
#include "app/model/LogDates.h"
#include "app/ui/workspace/ConsoleRules.h"

#include <algorithm>
#include <vector>

namespace vexo::ui {

LogListModel::LogListModel(AppModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , model_(model)
{
    for (const LogLine& line : model.log())
        lines_.push_back(Entry(line));
    connect(&model, &AppModel::logLinesAppended, this, &LogListModel::appendNewest);
    connect(&model, &AppModel::logLinesDropped, this, &LogListModel::dropOldest);
    connect(&model, &AppModel::logReset, this, &LogListModel::reload);
}

int LogListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the root has rows, and a line has no children.
    if (parent.isValid())
        return 0;
    return static_cast<int>(isFiltering() ? shown_.size() : lines_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return line(index.row()).text;
    // Read as the row shows it: its time, then the line.
    if (role == Qt::AccessibleTextRole)
        return timeText(index.row()) + QStringLiteral(", ")
            + lineSpokenText(line(index.row()).kind, line(index.row()).text);
    return {};
}

const LogListModel::Entry& LogListModel::entry(int row) const
{
    // With 100 lines dropped, firstNumber_ is 100; if shown_ holds 103 for row 0, the line is at
    // position 3.
    const auto position = isFiltering() ? shown_[static_cast<std::size_t>(row)] - firstNumber_ : row;
    return lines_[static_cast<std::size_t>(position)];
}

const QString& LogListModel::timeText(int row) const
{
    const Entry& shown = entry(row);
    // A null string marks a time not formatted yet; the members are mutable so that const readers
    // can fill the cache.
    if (shown.timeText.isNull())
        shown.timeText = LogDates::timestamp(shown.line.date);
    return shown.timeText;
}

bool LogListModel::passes(const Entry& candidate) const
{
    return lineMatchesFilter(candidate.line.text, filterText_);
}

void LogListModel::setFilterText(const QString& text)
{
    if (text == filterText_)
        return;
    // Lines that lack the old filter lack any text that holds it.
    const bool narrows = isFiltering() && text.contains(filterText_, Qt::CaseInsensitive);
    beginResetModel();
    filterText_ = text;
    // From "err" to "ERROR" only the rows already shown are tested again. From "error" to "err" a
    // hidden line may now pass, so the whole log is searched.
    if (narrows) {
        std::erase_if(shown_,
            [this](std::int64_t number) { return !passes(lines_[static_cast<std::size_t>(number - firstNumber_)]); });
    } else {
        collectShown();
    }
    endResetModel();
}

void LogListModel::collectShown()
{
    shown_.clear();
    if (!isFiltering())
        return;
    for (std::size_t position = 0; position < lines_.size(); ++position) {
        if (passes(lines_[position]))
            shown_.push_back(firstNumber_ + static_cast<std::int64_t>(position));
    }
}

int LogListModel::rowHeight(int row, int width, const Measure& measure) const
{
    const Entry& shown = entry(row);
    // The starting width of -1 matches no real width, so the first request measures. One width is
    // kept per line, and a new one overwrites it.
    if (shown.measuredWidth != width) {
        shown.height = measure(shown.line, width);
        shown.measuredWidth = width;
    }
    return shown.height;
}

void LogListModel::appendNewest(qsizetype count)
{
    const std::deque<LogLine>& log = model_.log();
    // The new lines are read from the end of the model's log, so they must already be in it when
    // the signal arrives.
    count = std::min<qsizetype>(count, static_cast<qsizetype>(log.size()));
    if (count <= 0)
        return;
    const auto newest = log.end() - count;
    const std::int64_t firstNew = firstNumber_ + static_cast<std::int64_t>(lines_.size());
    // The passing lines are found first because beginInsertRows needs their number. If
    // firstNumber_ is 10 and 5 lines are held, the new ones start at 15, and a match on the second
    // adds 16.
    std::vector<std::int64_t> passing;
    if (isFiltering()) {
        for (auto line = newest; line != log.end(); ++line) {
            if (lineMatchesFilter(line->text, filterText_))
                passing.push_back(firstNew + (line - newest));
        }
    }
    const auto shownCount = isFiltering() ? static_cast<int>(passing.size()) : static_cast<int>(count);
    const int first = rowCount();
    // Qt's insert range cannot be empty, so lines that the filter hides are stored without a row
    // signal; the line count is still announced.
    if (shownCount > 0)
        beginInsertRows({}, first, first + shownCount - 1);
    for (auto line = newest; line != log.end(); ++line)
        lines_.push_back(Entry(*line));
    shown_.insert(shown_.end(), passing.begin(), passing.end());
    if (shownCount > 0)
        endInsertRows();
    emit lineCountChanged();
}

void LogListModel::dropOldest(qsizetype count)
{
    count = std::min<qsizetype>(count, static_cast<qsizetype>(lines_.size()));
    if (count <= 0)
        return;
    const std::int64_t firstKept = firstNumber_ + count;
    // The numbers in shown_ ascend, so a binary search finds the cut. Dropping 5 lines from number
    // 10 keeps 15 onwards; with 11, 14 and 16 shown, two rows go.
    const auto shownDropped = isFiltering() ? std::lower_bound(shown_.begin(), shown_.end(), firstKept) - shown_.begin()
                                            : static_cast<std::ptrdiff_t>(count);
    if (shownDropped > 0)
        beginRemoveRows({}, 0, static_cast<int>(shownDropped) - 1);
    lines_.erase(lines_.begin(), lines_.begin() + count);
    firstNumber_ = firstKept;
    if (isFiltering())
        shown_.erase(shown_.begin(), shown_.begin() + shownDropped);
    if (shownDropped > 0)
        endRemoveRows();
    emit lineCountChanged();
}

void LogListModel::reload()
{
    beginResetModel();
    lines_.clear();
    firstNumber_ = 0;
    for (const LogLine& line : model_.log())
        lines_.push_back(Entry(line));
    // Numbering has restarted at 0, so the old numbers in shown_ mean nothing and are collected
    // afresh.
    collectShown();
    endResetModel();
    emit lineCountChanged();
}

} // namespace vexo::ui
