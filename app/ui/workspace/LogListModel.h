#pragma once

#include "app/model/LogLine.h"

#include <QAbstractListModel>

#include <deque>
#include <functional>

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// The console's rows: a copy of the model's log kept in step through its
// incremental signals. Appended lines become inserted rows, lines that fall
// off the front removed rows, and only Clear resets the list, so views keep
// their place and work stays proportional to what changed.
class LogListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LogListModel(AppModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The display role is the line's raw text.
    QVariant data(const QModelIndex& index, int role) const override;

    const LogLine& line(int row) const { return rows_[static_cast<std::size_t>(row)].line; }

    // A row's height for a given width, measured once per width.
    using Measure = std::function<int(const LogLine& line, int width)>;
    int rowHeight(int row, int width, const Measure& measure) const;

private:
    struct Row {
        LogLine line;
        mutable int measuredWidth = -1;
        mutable int height = 0;
    };

    void appendNewest(qsizetype count);
    void dropOldest(qsizetype count);
    void reload();

    AppModel& model_;
    std::deque<Row> rows_;
};

} // namespace vexo::ui
