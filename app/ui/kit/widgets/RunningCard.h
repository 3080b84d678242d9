#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/widgets/Card.h"

#include <optional>

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class ActivitySpinner;
class TextLabel;

// The running card's title: the run's own, else "Cleaning", looked up.
QString runningCardTitle(const std::optional<QString>& runningTitle);

// "Working": the card a screen shows while its work goes on (the Clean
// screen during a run, the Storage screen during an analysis). A spinner,
// the run's title (else "Cleaning"), "Show details", which opens the
// operation log, and Stop, which is never disabled and stops the current
// run, if there is one, as every Stop control does.
class RunningCard final : public Card {
    Q_OBJECT

public:
    RunningCard(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    QString titleText() const;
    QPushButton* showDetailsButton() const { return showDetails_; }
    QPushButton* stopButton() const { return stop_; }
    ActivitySpinner* spinner() const { return spinner_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Only while shown: a hidden card would tell a screen reader of every
    // run's title; it catches up when it shows.
    void updateTitle();

    AppModel& model_;
    ActivitySpinner* spinner_;
    TextLabel* title_;
    QPushButton* showDetails_;
    QPushButton* stop_;
};

} // namespace vexo::ui
