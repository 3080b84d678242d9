#pragma once

#include "app/platform/ActivationSource.h"
#include "app/platform/AppIcons.h"
#include "app/platform/Clock.h"
#include "app/platform/EngineService.h"
#include "app/platform/FileActionsService.h"
#include "app/platform/IdentityConfirmer.h"
#include "app/platform/PrivilegedRunners.h"
#include "app/platform/ProbeOpener.h"
#include "app/platform/RunningApplications.h"
#include "app/platform/SnapshotProbe.h"
#include "app/platform/SoftwareUpdater.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/VolumeInfo.h"
#include "app/platform/WorkPools.h"
#include "core/engine/catalog/TerraformPluginCache.h"
#include "core/engine/catalog/XdgHomeCheck.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace vexo {

// Everything the model uses of the system, chosen in one place and handed to
// the AppModel constructor: the program takes forLinux(), tests take fakes
// over a temporary home. A new service becomes one more member here.
struct AppEnvironment {
    // The home folder every path of the model is built from.
    QString home;
    // The program's own folders: the history and the protected-paths list
    // (AppPaths::supportDirectory), the operation logs (AppPaths::logsDirectory).
    QString supportFolder;
    QString logsFolder;
    // The home's user folders as the desktop names them (UserFolders::folders),
    // which the guard protects besides its own table.
    std::vector<std::string> userFolders;
    // $XDG_DATA_HOME and $XDG_CACHE_HOME as given (empty: not set). Where
    // they lead can change while the program runs, so every cleanup, removal
    // and status look checks them when it starts (checkedXdgHomes) against
    // the user folders above, the other XDG folders and `cacheFolderPlaces`;
    // a refused or empty one means ~/.local/share or ~/.cache. The program's
    // own files stay where the given data folder puts them (`supportFolder`).
    QString dataHome;
    QString cacheHome;
    // $XDG_CONFIG_HOME and $XDG_STATE_HOME as given: the data and cache
    // folders are none of them, hold none and lie in none.
    std::vector<std::string> otherXdgBases;
    // What a cache folder other than ~/.cache is judged against: temporary
    // and runtime folders, removable media, the mount table.
    CacheFolderPlaces cacheFolderPlaces;
    // $TF_PLUGIN_CACHE_DIR and $TF_CLI_CONFIG_FILE as given: a Terraform
    // plugin cache they name is never cleaned.
    TerraformSettings terraform;
    // The program's other folders: its configuration folder (the settings
    // file) and state folder (which holds the logs folder). The guard never
    // removes these, nor the two above, wherever they are.
    QStringList ownFolders;
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<VolumeInfo> volumes;
    std::shared_ptr<Clock> clock;
    // Lives on the GUI thread.
    std::shared_ptr<ActivationSource> activation;
    std::unique_ptr<WorkPools> pools;
    // Opens the Full Disk Access probe locations.
    std::shared_ptr<ProbeOpener> probeOpener;
    // Confirms the user's identity before destructive work; GUI thread.
    std::shared_ptr<IdentityConfirmer> identity;
    // Reveals paths in the file manager.
    std::shared_ptr<FileActionsService> fileActions;
    // The update framework; the update bridge drives it, not the model. Lives
    // on the GUI thread.
    std::shared_ptr<SoftwareUpdater> updater;
    // The engine work of the removal, analysis and status flows; its calls
    // run on the pools.
    std::shared_ptr<EngineService> engine;
    // The running copies of applications, which the removal sheet asks to
    // quit; GUI thread.
    std::shared_ptr<RunningApplications> runningApplications;
    // The pictures of installed applications, for the screens; GUI thread.
    std::shared_ptr<AppIcons> appIcons;
    // Asks whether backup snapshots hold freed space back; on a worker thread.
    std::shared_ptr<SnapshotProbe> snapshots;
    // Makes the runner of the administrator step; on a worker thread.
    std::shared_ptr<PrivilegedRunners> privilegedRunners;

    // The services of this desktop: the real home, the program's folders
    // under $XDG_DATA_HOME and $XDG_STATE_HOME (by default ~/.local/share and
    // ~/.local/state), the Trash in $XDG_DATA_HOME once checked, the settings file
    // ~/.config/VexoCleaner/VexoCleaner.json, the home volume, the system
    // clock, the application's activation, the POSIX probe opener, identity
    // confirmation through polkit (when installed), the desktop's file manager
    // over D-Bus, no update framework, the engine over this machine, a
    // snapshot probe that finds no backup tool, the administrator step through
    // pkexec (the installed helper when installed, else the build's), this user's
    // processes from /proc and the desktop's icon theme. Call it on the GUI
    // thread after the QGuiApplication exists. Defined in vexo_platform_gui,
    // so a program without the desktop libraries cannot pick it by mistake.
    static AppEnvironment forLinux();

    // The name of the first member left empty, or an empty text when every
    // service is there.
    QString missingService() const;
};

} // namespace vexo
