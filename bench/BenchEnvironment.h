#pragma once

#include "app/platform/AppEnvironment.h"
#include "app/platform/MemoryUserDefaults.h"
#include "app/platform/RecordingEngineService.h"

#include <QString>

namespace vexo::bench {

// The model's services for a benchmark over `home`: the system's clock and
// pools, settings in memory, fixed volume figures, access probed on the real
// files, the engine over `home` as its whole machine (status requests answered
// at once, without reading the machine), and no confirmation, update
// framework, file manager, backup tool or administrator step.
inline AppEnvironment benchEnvironment(const QString& home)
{
    AppEnvironment environment;
    environment.home = home;
    environment.defaults = std::make_shared<MemoryUserDefaults>();
    environment.volumes = std::make_shared<FixedVolumeInfo>();
    environment.clock = std::make_shared<SystemClock>();
    environment.activation = std::make_shared<ActivationSource>();
    environment.pools = std::make_unique<WorkPools>();
    environment.probeOpener = std::make_shared<PosixProbeOpener>();
    environment.identity = std::make_shared<UnavailableIdentityConfirmer>();
    environment.fileActions = std::make_shared<RecordingFileActions>();
    environment.updater = std::make_shared<UnavailableSoftwareUpdater>();
    environment.engine = std::make_shared<RecordingEngineService>(home.toStdString());
    environment.snapshots = std::make_shared<FixedSnapshotProbe>();
    environment.privilegedRunners = std::make_shared<ScriptedPrivilegedRunners>();
    return environment;
}

} // namespace vexo::bench
