#include "app/ui/workspace/LogListModel.h"

#include "app/model/AppModel.h"
#include "app/ui/workspace/ConsoleRules.h"

#include <algorithm>

namespace vexo::ui {

LogListModel::LogListModel(AppModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , model_(model)
{
    for (const LogLine& line : model.log())
        rows_.push_back(Row { line });
    connect(&model, &AppModel::logLinesAppended, this, &LogListModel::appendNewest);
    connect(&model, &AppModel::logLinesDropped, this, &LogListModel::dropOldest);
    connect(&model, &AppModel::logReset, this, &LogListModel::reload);
}

int LogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return line(index.row()).text;
    if (role == Qt::AccessibleTextRole)
        return lineSpokenText(line(index.row()).kind, line(index.row()).text);
    return {};
}

int LogListModel::rowHeight(int row, int width, const Measure& measure) const
{
    const Row& entry = rows_[static_cast<std::size_t>(row)];
    if (entry.measuredWidth != width) {
        entry.height = measure(entry.line, width);
        entry.measuredWidth = width;
    }
    return entry.height;
}

void LogListModel::appendNewest(qsizetype count)
{
    const std::deque<LogLine>& log = model_.log();
    count = std::min<qsizetype>(count, static_cast<qsizetype>(log.size()));
    if (count <= 0)
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(count) - 1);
    for (auto line = log.end() - count; line != log.end(); ++line)
        rows_.push_back(Row { *line });
    endInsertRows();
}

void LogListModel::dropOldest(qsizetype count)
{
    count = std::min<qsizetype>(count, static_cast<qsizetype>(rows_.size()));
    if (count <= 0)
        return;
    beginRemoveRows({}, 0, static_cast<int>(count) - 1);
    rows_.erase(rows_.begin(), rows_.begin() + count);
    endRemoveRows();
}

void LogListModel::reload()
{
    beginResetModel();
    rows_.clear();
    for (const LogLine& line : model_.log())
        rows_.push_back(Row { line });
    endResetModel();
}

} // namespace vexo::ui
