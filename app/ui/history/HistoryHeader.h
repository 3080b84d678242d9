#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QAction;
class QPushButton;
class QVBoxLayout;

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::history {

// The top of the History screen: the title and its line, the counts, "Open
// the log folder" and Refresh; the limit picker with "Reload to apply"; and
// the history file's paths when the history names them.
class HistoryHeader final : public QWidget {
    Q_OBJECT

public:
    explicit HistoryHeader(QWidget* parent = nullptr);

    void setCounts(const QString& counts);
    // Marks the limit among the picker's entries, or none.
    void setLimit(int limit);
    void setLogPathLines(const std::vector<QString>& lines);
    void setRefreshEnabled(bool enabled);

    TextLabel* countsLabel() const { return counts_; }
    QComboBox* limitPicker() const { return limit_; }
    QPushButton* openLogFolderButton() const { return openLogs_; }
    // Shown in the workspace's toolbar.
    QAction* refreshAction() const { return refresh_; }
    // The path lines shown, in order.
    QStringList logPathLines() const;

    static constexpr int limitPickerWidth = 140;

signals:
    void refreshRequested();
    void openLogFolderRequested();
    // The user chose an entry of the picker.
    void limitChosen(int limit);

private:
    TextLabel* counts_;
    QPushButton* openLogs_;
    QAction* refresh_;
    QComboBox* limit_;
    QWidget* paths_;
    QVBoxLayout* pathsLayout_;
};

} // namespace vexo::ui::history
