#include "app/ui/history/HistoryListModels.h"

namespace vexo::ui::history {
namespace {

QString spokenText(const SessionRowTexts& row)
{
    QStringList parts { row.command, row.time };
    if (row.items)
        parts.append(*row.items);
    parts.append(row.size);
    return parts.join(QStringLiteral(", "));
}

QString spokenText(const DeletionRowTexts& row)
{
    QStringList parts { row.path };
    if (row.time)
        parts.append(*row.time);
    if (row.command)
        parts.append(*row.command);
    parts.append(row.size);
    return parts.join(QStringLiteral(", "));
}

} // namespace

void HistorySessionsModel::setSessions(const std::vector<ActivityHistory::Session>& sessions)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(sessions.size());
    for (const auto& session : sessions)
        rows_.push_back(sessionRowTexts(session));
    endResetModel();
}

int HistorySessionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant HistorySessionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SessionRowTexts& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return spokenText(shown);
    case dividerRole:
        return showsDivider(shown.id, rows_.back().id);
    default:
        return {};
    }
}

void HistoryDeletionsModel::setDeletions(const std::vector<ActivityHistory::Deletion>& deletions)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(deletions.size());
    DeletionRowBuilder build;
    for (const auto& deletion : deletions)
        rows_.push_back(build(deletion));
    applyFilter();
    endResetModel();
}

void HistoryDeletionsModel::setFilter(const QString& typed)
{
    const QString query = filterQuery(typed);
    if (query == query_)
        return;
    beginResetModel();
    query_ = query;
    applyFilter();
    endResetModel();
}

void HistoryDeletionsModel::applyFilter()
{
    shown_.clear();
    shown_.reserve(rows_.size());
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (matchesFilter(rows_[index], query_))
            shown_.push_back(index);
    }
}

const DeletionRowTexts& HistoryDeletionsModel::row(int index) const
{
    return rows_[shown_[static_cast<std::size_t>(index)]];
}

int HistoryDeletionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant HistoryDeletionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeletionRowTexts& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return spokenText(shown);
    case Qt::ToolTipRole:
        // The path line may be shortened in the middle.
        return shown.path;
    case dividerRole:
        // The last row of the filtered list decides.
        return showsDivider(shown.id, row(rowCount() - 1).id);
    default:
        return {};
    }
}

} // namespace vexo::ui::history
