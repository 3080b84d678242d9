#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

namespace vexo {
class AppModel;
}

namespace vexo::ui::overview {

class OverviewPage;

// The Overview screen over the model: it shows what the model publishes
// (status, volume figures, whether a refresh or a run is going) and reads the
// status again when asked. It samples nothing itself and has no timer.
class DashboardView final : public QWidget {
    Q_OBJECT

public:
    DashboardView(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    OverviewPage* page() const { return page_; }

private:
    void showModel();
    void refresh();

    AppModel& model_;
    OverviewPage* page_;
};

} // namespace vexo::ui::overview
