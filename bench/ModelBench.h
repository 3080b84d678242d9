#pragma once

#include "app/platform/AppEnvironment.h"
#include "app/platform/EngineService.h"
#include "doubles/FakeRunningApplications.h"
#include "doubles/FakeSoftwareUpdater.h"
#include "doubles/MemoryUserDefaults.h"
#include "app/platform/PrivilegedRunners.h"
#include "doubles/ScriptedIdentityConfirmer.h"
#include "app/platform/SnapshotProbe.h"
#include "core/platform/AppPaths.h"
#include "doubles/FixedSnapshotProbe.h"
#include "doubles/FixedVolumeInfo.h"
#include "doubles/RecordingFileActions.h"
#include "doubles/ScriptedPrivilegedRunners.h"

#include <QString>

#include <memory>

// The model's environment for the benchmarks: a temporary home, settings in
// memory, the system clock, real pools, the engine over that home, and
// stand-ins for the services a benchmark never uses (no identity
// confirmation, no file manager, no updates, no backup tool, no
// administrator step, no running applications, no icons).
inline vexo::AppEnvironment benchEnvironment(const QString& home)
{
    vexo::AppEnvironment environment;
    environment.home = home;
    environment.supportFolder = QString::fromStdString(vexo::AppPaths::supportDirectory(home.toStdString()));
    environment.logsFolder = QString::fromStdString(vexo::AppPaths::logsDirectory(home.toStdString()));
    // A home measured with a moved cache folder names it as the program would be told.
    environment.cacheHome = QString::fromStdString(vexo::AppPaths::xdgBasesFromEnvironment().cacheHome);
    environment.defaults = std::make_shared<vexo::MemoryUserDefaults>();
    environment.volumes = std::make_shared<vexo::FixedVolumeInfo>();
    environment.clock = std::make_shared<vexo::SystemClock>();
    environment.activation = std::make_shared<vexo::ActivationSource>();
    environment.pools = std::make_unique<vexo::WorkPools>();
    environment.probeOpener = std::make_shared<vexo::PosixProbeOpener>();
    environment.identity = std::make_shared<vexo::ScriptedIdentityConfirmer>();
    environment.fileActions = std::make_shared<vexo::RecordingFileActions>();
    environment.updater = std::make_shared<vexo::FakeSoftwareUpdater>();
    environment.engine = std::make_shared<vexo::LocalEngineService>(home.toStdString());
    environment.runningApplications = std::make_shared<vexo::FakeRunningApplications>();
    environment.appIcons = std::make_shared<vexo::NoAppIcons>();
    environment.snapshots = std::make_shared<vexo::FixedSnapshotProbe>();
    environment.privilegedRunners = std::make_shared<vexo::ScriptedPrivilegedRunners>();
    return environment;
}
