#include "app/shell/StandInViews.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

#include <QLabel>

namespace vexo {

QWidget* makeStandInSettingsView([[maybe_unused]] AppModel& model)
{
    auto* label = new QLabel(translated("Settings"));
    label->setObjectName(QStringLiteral("settingsView"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(480, 320);
    return label;
}

} // namespace vexo
