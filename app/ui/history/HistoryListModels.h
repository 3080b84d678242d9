#pragma once

#include "app/ui/history/HistoryRules.h"

#include <QAbstractListModel>

#include <vector>

namespace vexo::ui::history {

// The History screen's two lists as list models. Rows are known by their
// position: the history's ids are not unique. Each row's texts are worked out
// once when the history arrives.

// The role that tells the row's delegate whether a divider follows it.
inline constexpr int dividerRole = Qt::UserRole + 1;

class HistorySessionsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row (the runs in the history's order, newest first).
    void setSessions(const std::vector<ActivityHistory::Session>& sessions);
    const SessionRowTexts& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's texts in one line (what a screen reader says), and whether a
    // divider follows.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<SessionRowTexts> rows_;
};

// Every removed path, shown through the filter.
class HistoryDeletionsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setDeletions(const std::vector<ActivityHistory::Deletion>& deletions);
    // The typed filter text; an empty one shows every row.
    void setFilter(const QString& typed);

    // The rows shown; `index` counts among them.
    const DeletionRowTexts& row(int index) const;
    // Every row, shown or not.
    int totalCount() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void applyFilter();

    std::vector<DeletionRowTexts> rows_;
    QString query_;
    // Positions in rows_ of the rows the filter keeps, in order.
    std::vector<std::size_t> shown_;
};

} // namespace vexo::ui::history
