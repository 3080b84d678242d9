#include "app/model/AppModel.h"

#include "app/model/ModelRules.h"

namespace vexo {

void AppModel::refreshAccess()
{
    setAccessNotice(ModelRules::accessNoticeAfterProbe(accessNotice_, hasFullDiskAccess()));
}

bool AppModel::hasFullDiskAccess() const
{
    // Nothing probes access yet, so it counts as not granted, which is also
    // where the probe starts before its first answer.
    return false;
}

void AppModel::setAccessNotice(std::optional<QString> notice)
{
    publish(accessNotice_, std::move(notice), &AppModel::accessNoticeChanged);
}

} // namespace vexo
