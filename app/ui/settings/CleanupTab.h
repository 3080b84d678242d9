#pragma once

#include "app/ui/settings/SettingsTabPage.h"

class QCheckBox;
class QComboBox;

namespace vexo {
class AppModel;
}

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::settings {

// "Cleanup": confirmation before removing, the shared system locations, the
// activity panel's two options and how many runs the History screen loads.
// Every control writes the model at once; the picker only stores the limit.
class CleanupTab final : public SettingsTabPage {
    Q_OBJECT

public:
    explicit CleanupTab(AppModel& model, QWidget* parent = nullptr);

    QCheckBox* confirmationToggle() const { return confirmation_; }
    TextLabel* confirmationExplanationLabel() const { return confirmationExplanation_; }
    QComboBox* historyLimitPicker() const { return historyLimit_; }

    static constexpr int historyLimitPickerWidth = 100;

private:
    void showSecurity();

    AppModel& model_;
    QCheckBox* confirmation_;
    TextLabel* confirmationExplanation_;
    QComboBox* historyLimit_;
};

} // namespace vexo::ui::settings
