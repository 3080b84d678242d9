#pragma once

#include "core/engine/apps/LinuxApplications.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The places linuxapps::discover() reads, one function per kind; shared by
// its source files only.
namespace vexo::EngineUninstaller::linuxapps {

using CancellationTest = std::function<bool()>;

// The AppImages of the home's two folders and of /opt, named after their files.
std::vector<InstalledApp> findAppImages(
    const std::string& home, const std::string& fileSystemRoot, const CancellationTest& cancelled);

// The home's desktop entries: an entry that starts one of `apps` (an
// AppImage) gives it its name, version, icon and desktop file id; one whose
// program lies elsewhere in the home adds that application. An entry whose
// TryExec program is not there (in the home or under `fileSystemRoot`)
// counts for nothing. An entry that shadows a system or Flatpak entry lends
// no desktop file id and adds a launcher record (InstalledApp::launcherEntry).
void addHomeEntries(std::vector<InstalledApp>& apps, const std::string& home, const std::string& fileSystemRoot,
    const std::string& locale, const UserFolders& userFolders, const CancellationTest& cancelled);

// The applications of the user's and the system's Flatpak installations.
std::vector<InstalledApp> findFlatpaks(const std::string& home, const std::string& fileSystemRoot,
    const std::string& locale, const CancellationTest& cancelled);

// The desktop entries of the system's packages.
std::vector<InstalledApp> findSystemPackages(
    const std::string& fileSystemRoot, const std::string& locale, const CancellationTest& cancelled);

// The names of a folder's direct children in name order; none when it cannot
// be listed. Hidden names are left out.
std::vector<std::string> visibleNames(const std::string& folder);

// The file name without its ".desktop" (the desktop file id of an entry
// directly inside an applications folder).
std::string desktopFileID(const std::string& fileName);

// An entry the desktop shows as an application: Type=Application, neither
// Hidden nor NoDisplay.
bool isShownApplication(const DesktopEntry& entry);

// The entry's name for `locale`, else the fallback; never empty.
std::string entryName(const DesktopEntry& entry, const std::string& locale, const std::string& fallback);

// A record's identity once its identifier is known: the identifier when it
// can key the leftover rules, else the normalised path.
void settleIdentity(InstalledApp& app);

} // namespace vexo::EngineUninstaller::linuxapps
