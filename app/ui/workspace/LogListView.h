#pragma once

#include <QListView>

namespace vexo::ui {

class LogListModel;

// The console's list of lines. Rows are drawn by LogLineDelegate and built
// only as they scroll into view. Lines can be selected; the copy shortcut
// puts their shown texts on the clipboard.
class LogListView : public QListView {
    Q_OBJECT

public:
    LogListView(LogListModel& lines, QWidget* parent = nullptr);

    // The shown texts of the selected rows, in log order, one per line.
    QString selectedText() const;

    // Around the rows.
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 8;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const LogListModel& lines_;
};

} // namespace vexo::ui
