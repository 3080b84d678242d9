#pragma once

#include "app/ui/kit/widgets/Card.h"

#include <functional>

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class CapsuleBadge;
class ProminentButton;
class TextLabel;

// The top of the Clean screen: a badge naming what the report shows, the last
// finished run's status and duration, one sentence about the screen's state,
// and "Preview cleanup" and "Clean now", both disabled during a run. The
// buttons call `run` with true (a preview) or false (ask for a cleanup).
class CleanHeaderCard final : public Card {
    Q_OBJECT

public:
    CleanHeaderCard(AppModel& model, std::function<void(bool dryRun)> run, QWidget* parent = nullptr);

    CapsuleBadge* modeBadge() const { return badge_; }
    QString purposeText() const;
    // Empty without a finished run.
    QString lastRunStatusText() const;
    QString lastRunDurationText() const;
    QPushButton* previewButton() const { return preview_; }
    ProminentButton* cleanButton() const { return clean_; }

private:
    void refresh();

    AppModel& model_;
    CapsuleBadge* badge_;
    TextLabel* lastRunStatus_;
    TextLabel* lastRunDuration_;
    TextLabel* purpose_;
    QPushButton* preview_;
    ProminentButton* clean_;
};

} // namespace vexo::ui
