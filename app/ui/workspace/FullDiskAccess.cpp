/*
 * Reports that access is not held and gives the settings action an empty body, while change
 * callbacks follow the model's accessNoticeChanged signal.
 */
#include "app/ui/workspace/FullDiskAccess.h"

#include "app/model/AppModel.h"

namespace vexo::ui {

bool hasFullDiskAccess(const AppModel&) { return false; }

QMetaObject::Connection onFullDiskAccessChanged(AppModel& model, QObject* context, std::function<void()> changed)
{
    return QObject::connect(&model, &AppModel::accessNoticeChanged, context, std::move(changed));
}

void showFullDiskAccessSettings(AppModel&, QWidget*) { }

} // namespace vexo::ui
