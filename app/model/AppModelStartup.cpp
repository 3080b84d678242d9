#include "app/model/AppModel.h"

namespace vexo {

QFuture<void> AppModel::bootstrap()
{
    refreshProtectedPaths();
    prepareGuard();
    refreshCapacities();
    refreshAccess();
    registerForActivation();
    return refreshStatus(true);
}

void AppModel::registerForActivation()
{
    if (activationConnection_)
        return;
    activationConnection_
        = connect(environment_.activation.get(), &ActivationSource::activated, this, &AppModel::refreshAccess);
}

void AppModel::refreshCapacities()
{
    const auto capacities = environment_.volumes->capacities(home());
    if (!capacities)
        return;
    publish(freeSpaceBytes_, capacities->availableForImportantUsage, &AppModel::freeSpaceBytesChanged);
    publish(capacityBytes_, capacities->total, &AppModel::capacityBytesChanged);
}

} // namespace vexo
