#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimer;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class LogListModel;
class LogListView;
class TextLabel;

// The activity console under the workspace's screen: the log as it grows,
// with a filter, following of the newest line, Copy, Save, Clear and Hide.
// Its own state (following on, an empty filter) starts fresh each time the
// panel is made.
class ConsolePanel : public QWidget {
    Q_OBJECT

public:
    ConsolePanel(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    static constexpr int panelHeight = 250;

    bool followsOutput() const;
    QString searchText() const;
    // The lines the list shows under the current filter.
    int visibleLineCount() const;
    LogListView* output() const { return output_; }

    // Asks for a file and writes the whole log to it; a failure is logged
    // as a warning.
    void saveLog();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader();
    void updateRunningTitle();
    void updateEmptyState();
    // Scrolls to the newest line once the current burst of lines is in.
    void scheduleFollow();

    AppModel& model_;
    UiServices services_;
    LogListModel* lines_;
    LogListView* output_;
    TextLabel* runningTitle_ = nullptr;
    QLineEdit* filterField_ = nullptr;
    QPushButton* follow_ = nullptr;
    QPushButton* clear_ = nullptr;
    TextLabel* emptyText_ = nullptr;
    QTimer* followTimer_;
    bool hasFollowedOnce_ = false;
};

} // namespace vexo::ui
