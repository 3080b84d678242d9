#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

namespace vexo {
class AppModel;
}

namespace vexo::ui::history {

class HistoryPage;

// The History screen over the model: it shows the history the model
// publishes and asks the model to load it each time it is shown, when a run
// ends while it shows, on Refresh, and when a limit is chosen. It never
// reads the history file.
class HistoryView final : public QWidget {
    Q_OBJECT

public:
    HistoryView(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    HistoryPage* page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseLimit(int limit);

    AppModel& model_;
    HistoryPage* page_;
};

} // namespace vexo::ui::history
