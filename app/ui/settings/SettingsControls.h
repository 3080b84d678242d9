#pragma once

#include <QString>

class QCheckBox;

namespace vexo {
class AppModel;
}

namespace vexo::ui {
class TextLabel;
}

// Controls the settings tabs share.
namespace vexo::ui::settings {

// A toggle bound both ways to one of the model's Boolean settings: the user's
// change goes through the setter (which stores it), and the toggle follows
// the model when the setting changes elsewhere. The text is shown as given.
QCheckBox* makeSettingToggle(AppModel& model, const QString& text, const QString& objectName,
    bool (AppModel::*getter)() const, void (AppModel::*setter)(bool), void (AppModel::*changed)());

// The caption-size explanation under a control, wrapping to its full height.
TextLabel* makeExplanation(const QString& text);

} // namespace vexo::ui::settings
