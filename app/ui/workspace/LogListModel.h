#pragma once

#include "app/model/LogLine.h"

#include <QAbstractListModel>

#include <cstdint>
#include <deque>
#include <functional>

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// The console's rows: the model's log kept in step through its incremental
// signals, narrowed by the console's filter. Appended lines that pass become
// inserted rows, lines that fall off the front removed rows, and only Clear
// and a new filter reset the list, so views keep their place and work stays
// proportional to what changed. A filter that narrows the last one looks
// again only at the rows it shows.
class LogListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LogListModel(AppModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The display role is the line's raw text.
    QVariant data(const QModelIndex& index, int role) const override;

    // The line of a shown row.
    const LogLine& line(int row) const { return entry(row).line; }
    // Its time, "HH:mm:ss", formatted once.
    const QString& timeText(int row) const;
    // Lines in the log, shown or not.
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // A line stays when its raw text contains the filter, ignoring case.
    const QString& filterText() const { return filterText_; }
    void setFilterText(const QString& text);

signals:
    // Lines came into the log or left it, shown or not.
    void lineCountChanged();

public:
    // A row's height for a given width, measured once per width.
    using Measure = std::function<int(const LogLine& line, int width)>;
    int rowHeight(int row, int width, const Measure& measure) const;

private:
    struct Entry {
        explicit Entry(const LogLine& shown)
            : line(shown)
        {
        }

        LogLine line;
        mutable QString timeText;
        mutable int measuredWidth = -1;
        mutable int height = 0;
    };

    bool isFiltering() const { return !filterText_.isEmpty(); }
    const Entry& entry(int row) const;
    bool passes(const Entry& entry) const;
    // Looks through every line for the ones the filter shows.
    void collectShown();
    void appendNewest(qsizetype count);
    void dropOldest(qsizetype count);
    void reload();

    AppModel& model_;
    // Every line of the log; the first has the number firstNumber_, the
    // next one more, and so on.
    std::deque<Entry> lines_;
    std::int64_t firstNumber_ = 0;
    QString filterText_;
    // While filtering: the numbers of the lines shown, in log order.
    std::deque<std::int64_t> shown_;
};

} // namespace vexo::ui
