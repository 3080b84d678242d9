#pragma once

#include <string>
#include <vector>

namespace vexo {

// The home's user folders, as the desktop names them (xdg-user-dirs): where
// the user keeps their own files, so never an application's folder and never
// removed. Read from a file once and passed on, so every reader of the home
// sees the same folders and tests give a fixture home's.
struct UserFolders {
    // Absolute and normalised: Desktop, Documents, Downloads, Music,
    // Pictures, Public, Templates and Videos under the home, then each folder
    // user-dirs.dirs sets (localized names, folders elsewhere) and the real
    // path of any reached through a link. Never the home itself.
    std::vector<std::string> folders;
    // The ones downloads go to (~/Downloads and XDG_DOWNLOAD_DIR): a program
    // unpacked there may have a folder of its own inside them. Not one that
    // is also the home or another user folder (downloads saved to Documents).
    std::vector<std::string> downloads;

    bool operator==(const UserFolders&) const = default;
};

// The user folders of `home` (its real path when it has one) with
// <configHome>/user-dirs.dirs read, <home>/.config/user-dirs.dirs when
// `configHome` is empty. Each XDG_<NAME>_DIR="$HOME/..." or ="/..." line
// adds its folder; other lines, and a folder that is the home itself (how
// the file turns one off), are passed over. The file is read line by line
// whatever its size: an overlong line is passed over, and reading stops
// after a few megabytes keeping the folders read. A missing or unreadable
// file gives the default names.
UserFolders readUserFolders(const std::string& home, const std::string& configHome);

// The default names only, no file read.
UserFolders defaultUserFolders(const std::string& home);

} // namespace vexo
