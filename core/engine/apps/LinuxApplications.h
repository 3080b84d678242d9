#pragma once

#include "core/engine/apps/DesktopEntry.h"
#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/UserFolders.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a Linux user installs without the package manager, and the system's
// own packages, as InstalledApp records. Desktop entries are only read: no
// program named in one is ever started.
//
// - AppImages: "*.AppImage" files (any letter case) directly inside
//   ~/Applications and ~/.local/bin, removable; and directly inside /opt or
//   one folder below it, listed as installed for every user and never removed
//   (that needs administrator rights).
// - Flatpak applications of the user's (~/.local/share/flatpak/app/<id>) and
//   the system's (/var/lib/flatpak/app/<id>) installation, only when the
//   flatpak program is there; removed through it.
// - Desktop entries in ~/.local/share/applications whose program, an
//   executable regular file once links are resolved, lies in the home: the
//   folder that holds the program when it is plainly the program's own (see
//   homeApplicationLocation), else the program alone. An entry with the
//   desktop file id of a system or Flatpak entry is the user's launcher for
//   that application: it is listed under its own path, never under the id.
// - Desktop entries of /usr/share/applications and /usr/local/share/applications:
//   part of the system, listed and never removed.
//
// An entry of ~/.local/share/applications that starts one of the AppImages
// lends it its name, version, icon and desktop file id.
namespace vexo::EngineUninstaller::linuxapps {

// Every such application under `home` and `fileSystemRoot`, unsorted.
std::vector<InstalledApp> discover(const std::string& home, const std::string& fileSystemRoot, const Options& options,
    const std::function<bool()>& isCancelled);

// A Flatpak application id: three or more dot-separated elements of ASCII
// letters, digits and "_" (a "-" only in the last one), none empty or
// starting with a digit, 255 characters at most. Nothing else ever reaches
// the flatpak command line.
bool isValidFlatpakID(std::string_view id);

// Whether a Flatpak application folder (<installation>/app/<id>) still holds
// the deployment the installation runs, as discovery requires to list it.
bool hasActiveDeployment(const std::string& appFolder);

// A name and version read from an AppImage's file name when no desktop entry
// gives them: "Foo-1.2.3-x86_64.AppImage" is Foo, version 1.2.3.
struct FileNameParts {
    std::string name;
    std::optional<std::string> version;
};
FileNameParts appImageNameParts(std::string_view fileName);

// Where a home-installed program's application lies, given the program's
// real path and the real home: its folder (that folder's parent when the
// folder is named like bin or lib), but only when the folder's name shares a
// whole word with one of `names` (the program's, the application's, its
// desktop file id) and it is none of these: the home, a folder many programs
// share (~/.local/bin, ~/opt, ...), a tool's folder or anything inside one
// (~/.cargo, ~/go, ~/.npm, ...), a user folder, one that holds a user folder
// or lies inside one other than the download folders, a folder of a
// version-controlled work tree, a source tree (inside ~/src, ~/code,
// ~/projects and the like, or holding a build file). Otherwise the program alone. Absent when the
// program is not strictly inside the home.
std::optional<std::string> homeApplicationLocation(const std::string& program, const std::string& home,
    const std::vector<std::string>& names, const UserFolders& userFolders);

// The most recent access or change of the application itself and of the data
// folders its identifier and names would have in the home's XDG places
// (~/.var/app, ~/.config, ~/.cache, ~/.local/share, ~/.local/state).
std::optional<std::chrono::system_clock::time_point> lastUse(const InstalledApp& app, const std::string& home);

// The size of a file or folder with every file counted in full, over at most
// the scanner's entry cap.
std::int64_t fullSize(const std::string& path);

} // namespace vexo::EngineUninstaller::linuxapps
