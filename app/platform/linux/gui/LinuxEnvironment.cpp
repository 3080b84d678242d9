#include "app/platform/AppEnvironment.h"
#include "app/platform/linux/InstalledProgram.h"
#include "app/platform/linux/PkexecPrivilegedRunners.h"
#include "app/platform/linux/PolkitIdentityConfirmer.h"
#include "app/platform/linux/ProcRunningApplications.h"
#include "app/platform/linux/SettingsUserDefaults.h"
#include "app/platform/linux/StorageVolumeInfo.h"
#include "app/platform/linux/ToolSnapshotProbe.h"
#include "app/platform/linux/gui/ApplicationStateActivation.h"
#include "app/platform/linux/gui/DBusFileActions.h"
#include "app/platform/linux/gui/DesktopAppIcons.h"
#include "core/engine/apps/UserFolders.h"
#include "core/platform/AppPaths.h"
#include "core/platform/ExecutableSearch.h"

#include <QByteArray>

namespace vexo {
namespace {

// The flatpak program on the PATH the program was started with, the
// language of messages as the C library would pick it, and the home's user
// folders.
EngineUninstaller::Options uninstallerOptions(UserFolders userFolders)
{
    EngineUninstaller::Options options;
    options.userFolders = std::move(userFolders);
    options.flatpakTool = findExecutable("flatpak", qgetenv("PATH").toStdString());
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) {
            options.locale = value.toStdString();
            break;
        }
    }
    return options;
}

} // namespace

AppEnvironment AppEnvironment::forLinux()
{
    AppEnvironment environment;
    environment.home = QString::fromStdString(AppPaths::home());
    const AppPaths::XdgBases bases = AppPaths::xdgBasesFromEnvironment();
    environment.supportFolder = QString::fromStdString(AppPaths::supportDirectory(AppPaths::home(), bases.dataHome));
    environment.logsFolder = QString::fromStdString(AppPaths::logsDirectory(AppPaths::home(), bases.stateHome));
    // Read once: the desktop itself takes a change of them at the next login.
    const UserFolders userFolders = readUserFolders(AppPaths::home(), bases.configHome);
    environment.userFolders = userFolders.folders;
    // What a cleanup empties comes only from a cache or data folder that
    // names none of the user's own files; each run checks both anew. The
    // program's own files stay where the data folder puts them: the
    // protected list the user keeps is there.
    environment.dataHome = QString::fromStdString(bases.dataHome);
    environment.cacheHome = QString::fromStdString(bases.cacheHome);
    environment.otherXdgBases = { bases.configHome, bases.stateHome };
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); runtime.startsWith('/'))
        environment.cacheFolderPlaces.runtimeFolders.push_back(runtime.toStdString());
    environment.terraform
        = { qgetenv("TF_PLUGIN_CACHE_DIR").toStdString(), qgetenv("TF_CLI_CONFIG_FILE").toStdString() };
    environment.ownFolders = { QString::fromStdString(AppPaths::configDirectory(AppPaths::home(), bases.configHome)),
        QString::fromStdString(AppPaths::stateDirectory(AppPaths::home(), bases.stateHome)) };
    environment.defaults = std::make_shared<SettingsUserDefaults>(SettingsUserDefaults::standardFilePath());
    environment.volumes = std::make_shared<StorageVolumeInfo>();
    environment.clock = std::make_shared<SystemClock>();
    environment.activation = std::make_shared<ApplicationStateActivation>();
    environment.pools = std::make_unique<WorkPools>();
    environment.probeOpener = std::make_shared<PosixProbeOpener>();
    // Identity confirmation is polkit's, for an installed program; there is
    // no update framework (updates come with the package manager).
    environment.identity = std::make_shared<PolkitIdentityConfirmer>(PolkitIdentityConfirmer::standard());
    environment.fileActions = std::make_shared<DBusFileActions>(environment.home);
    environment.updater = std::make_shared<UnavailableSoftwareUpdater>();
    environment.engine = std::make_shared<LocalEngineService>("/", uninstallerOptions(userFolders));
    environment.runningApplications = std::make_shared<ProcRunningApplications>();
    environment.appIcons = std::make_shared<DesktopAppIcons>();
    environment.snapshots = std::make_shared<ToolSnapshotProbe>();
    environment.privilegedRunners = std::make_shared<PkexecPrivilegedRunners>(InstalledProgram::current());
    return environment;
}

} // namespace vexo
