#pragma once

#include <QSortFilterProxyModel>

namespace vexo::ui {

class LogListModel;

// The console's filter: the lines whose raw text contains the filter text,
// ignoring letter case, in log order.
class LogFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit LogFilterProxy(LogListModel& source, QObject* parent = nullptr);

    const QString& filterText() const { return filterText_; }
    void setFilterText(const QString& text);

    // The source row of a row of this list.
    int sourceRow(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LogListModel& source_;
    QString filterText_;
};

} // namespace vexo::ui
