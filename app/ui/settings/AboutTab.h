#pragma once

#include "app/ui/settings/SettingsTabPage.h"

class QPushButton;

namespace vexo {
class AppModel;
}

namespace vexo::ui {
class DetailRow;
}

namespace vexo::ui::settings {

// "About": the program's and the engine's versions, the way to the
// operation logs, and where the work happens.
class AboutTab final : public SettingsTabPage {
    Q_OBJECT

public:
    explicit AboutTab(AppModel& model, QWidget* parent = nullptr);

    DetailRow* appVersionRow() const { return appVersion_; }
    DetailRow* engineVersionRow() const { return engineVersion_; }
    QPushButton* showLogsButton() const { return showLogs_; }

private:
    DetailRow* appVersion_;
    DetailRow* engineVersion_;
    QPushButton* showLogs_;
};

} // namespace vexo::ui::settings
