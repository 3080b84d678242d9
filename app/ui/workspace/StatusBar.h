#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class ActivitySpinner;
class SymbolView;
class TextLabel;

// The bar at the bottom of the workspace: the running operation with Stop,
// or the outcome of the last run; the Full Disk Access button while access
// is missing; and the switch that shows or hides the console. It keeps no
// state of its own.
class StatusBar : public QWidget {
    Q_OBJECT

public:
    StatusBar(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    static constexpr int barHeight = 28;

    bool isShowingRunningState() const;
    // The text beside the spinner while a run goes (its title), else beside
    // the symbol (how the last one ended).
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppModel& model_;
    // One row for both states: only the spinner and Stop or the symbol show
    // and hide, and the text is renamed, so a screen reader is told little.
    ActivitySpinner* spinner_;
    SymbolView* idleSymbol_;
    TextLabel* text_;
    QPushButton* stop_;
    QPushButton* fullDiskAccess_;
    QPushButton* consoleSwitch_;
};

} // namespace vexo::ui
