#include "app/model/AppModel.h"

#include "app/model/ModelRules.h"

namespace vexo {

void AppModel::refreshAccess()
{
    security_->refresh();
    setAccessNotice(ModelRules::accessNoticeAfterProbe(accessNotice_, hasFullDiskAccess()));
}

bool AppModel::hasFullDiskAccess() const
{
    return security_->hasFullDiskAccess();
}

void AppModel::setAccessNotice(std::optional<QString> notice)
{
    publish(accessNotice_, std::move(notice), &AppModel::accessNoticeChanged);
}

} // namespace vexo
