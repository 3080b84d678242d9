#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

namespace vexo {
class AppModel;
}

namespace vexo::ui::apps {

class ApplicationColumn;
class RemovalDetailColumn;

// The Applications screen: the installed applications on the left, the
// chosen one with the data it left behind on the right. It holds no removal
// logic: the choice, the ticks, the preview, the run and its report are the
// model's, and every control calls one of its operations. Each time the
// screen is shown it asks the model to list the applications again.
class UninstallView final : public QWidget {
    Q_OBJECT

public:
    UninstallView(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    ApplicationColumn* appColumn() const { return appColumn_; }
    RemovalDetailColumn* detailColumn() const { return detailColumn_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showApplications();

    AppModel& model_;
    ApplicationColumn* appColumn_;
    RemovalDetailColumn* detailColumn_;
};

} // namespace vexo::ui::apps
