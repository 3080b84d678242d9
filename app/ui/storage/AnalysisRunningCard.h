#pragma once

#include "app/ui/kit/Card.h"
#include "app/ui/kit/UiServices.h"

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

class TextLabel;

// "Working" while a folder is measured: a spinner, the title and "Show
// details". An analysis is not a run, so the card has no Stop: it would stop
// an unrelated cleanup.
class AnalysisRunningCard final : public Card {
    Q_OBJECT

public:
    AnalysisRunningCard(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    QString titleText() const;
    QPushButton* showDetailsButton() const { return showDetails_; }

private:
    TextLabel* title_;
    QPushButton* showDetails_;
};

} // namespace vexo::ui
