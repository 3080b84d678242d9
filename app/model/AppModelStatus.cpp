#include "app/model/AppModel.h"

#include "app/model/ModelRules.h"

namespace vexo {

QFuture<void> AppModel::refreshStatus([[maybe_unused]] bool quietly)
{
    // No sampling yet: the status stays absent and the caller goes on at once.
    return QtFuture::makeReadyFuture();
}

void AppModel::setStatus(std::optional<SystemStatus> status)
{
    publish(status_, std::move(status), &AppModel::statusChanged);
}

std::optional<qint64> AppModel::trashBytes() const
{
    return ModelRules::trashBytes(status_);
}

bool AppModel::canEmptyTrash() const
{
    return ModelRules::canEmptyTrash(isRunning_, hasFullDiskAccess(), trashBytes());
}

} // namespace vexo
