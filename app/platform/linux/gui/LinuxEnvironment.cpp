#include "app/platform/AppEnvironment.h"
#include "app/platform/linux/PkexecPrivilegedRunners.h"
#include "app/platform/linux/SettingsUserDefaults.h"
#include "app/platform/linux/StorageVolumeInfo.h"
#include "app/platform/linux/ToolSnapshotProbe.h"
#include "app/platform/linux/gui/ApplicationStateActivation.h"
#include "core/platform/AppPaths.h"

namespace vexo {

AppEnvironment AppEnvironment::forLinux()
{
    AppEnvironment environment;
    environment.home = QString::fromStdString(AppPaths::home());
    environment.defaults = std::make_shared<SettingsUserDefaults>(SettingsUserDefaults::standardFilePath());
    environment.volumes = std::make_shared<StorageVolumeInfo>();
    environment.clock = std::make_shared<SystemClock>();
    environment.activation = std::make_shared<ApplicationStateActivation>();
    environment.pools = std::make_unique<WorkPools>();
    environment.snapshots = std::make_shared<ToolSnapshotProbe>();
    environment.privilegedRunners = std::make_shared<PkexecPrivilegedRunners>();
    return environment;
}

} // namespace vexo
