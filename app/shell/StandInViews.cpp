#include "app/shell/StandInViews.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"

#include <QLabel>

namespace vexo {

QWidget* makeStandInContentView(AppModel& model)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("contentView"));
    label->setAlignment(Qt::AlignCenter);
    const auto update
        = [label, &model] { label->setText(model.isShowingDetails() ? translated("Details") : translated("Home")); };
    QObject::connect(&model, &AppModel::isShowingDetailsChanged, label, update);
    update();
    return label;
}

} // namespace vexo
