#include "app/ui/settings/SettingsControls.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace vexo::ui::settings {

QCheckBox* makeSettingToggle(AppModel& model, const QString& text, const QString& objectName,
    bool (AppModel::*getter)() const, void (AppModel::*setter)(bool), void (AppModel::*changed)())
{
    auto* toggle = new QCheckBox(text);
    nameControl(toggle, objectName, text);
    toggle->setChecked((model.*getter)());
    // toggled, so a screen reader's Toggle action is stored as a click is; the
    // model's own changes below are signal-blocked, so only the user's change
    // is written back.
    QObject::connect(toggle, &QCheckBox::toggled, &model, [&model, setter](bool checked) { (model.*setter)(checked); });
    QObject::connect(&model, changed, toggle, [toggle, &model, getter] {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked((model.*getter)());
    });
    return toggle;
}

TextLabel* makeExplanation(const QString& text)
{
    auto* label = new TextLabel(text, TextStyle::caption, ThemeColor::secondary);
    label->setWrapsText(true);
    return label;
}

} // namespace vexo::ui::settings
