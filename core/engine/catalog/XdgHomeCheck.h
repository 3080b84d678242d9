#pragma once

#include "core/engine/catalog/EngineTarget.h"

#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace vexo {

// $XDG_CACHE_HOME and $XDG_DATA_HOME choose what a cleanup empties (the cache
// folder's items, the Trash inside the data folder), so a value that names
// the user's own files must not be taken. A value that leads where its
// default does now (its real place, compared exactly) is the default itself;
// with ~/.cache a link, only ~/.cache written out is.
// Any other value is judged only where nobody but the user (and root) can
// change where it leads: the folder and every folder and link on the way
// must pass trustedFolder() (TrustedFile.h). It is then refused when, as
// written or with its links resolved, it
//   - is the home, holds it, or holds anything else the guard protects
//     (/, /tmp, /home, ~/.config, ~/.local, a user folder, ...);
//   - lies inside a user folder (UserFolders::folders), ~/.ssh, ~/.gnupg,
//     ~/.local/bin or ~/.local/lib;
//   - is, holds or lies inside one of the other base folders: the defaults
//     (~/.config, ~/.local/share, ~/.local/state, ~/.cache) and the values
//     given in `otherBases` ($XDG_CONFIG_HOME, $XDG_STATE_HOME).
// A cache folder must also say it is one, since no list of refusals names
// every application's data: its real name ends in "cache" or "caches" (any
// letter case), or it lies in a temporary folder or on tmpfs. It is neither
// the session's runtime folder, a temporary folder itself (/tmp, /dev/shm),
// nor the root of a tmpfs whose name does not say it is a cache, and it is
// not on removable media.
// A refused value stands for its default under the home. The Trash of a
// refused data folder is still the one emptied when it is really a Trash
// (isDesktopTrash): that is where the desktop puts what the user throws away.
// ~/.cache itself is cleaned only when it is a real folder nobody else can
// swap (trustedFolder), or is not there in a home nobody else can change;
// otherwise no cache folder is cleaned.
//
// What the folders lead to can change while the program runs, so each run
// checks them again when it starts and then uses the real paths found, which
// nobody else can change while it runs.
struct CacheFolderPlaces {
    // Folders whose contents are temporary, whatever file system holds them.
    std::vector<std::string> temporaryFolders { "/tmp", "/var/tmp", "/dev/shm" };
    // Where the desktop mounts removable media.
    std::vector<std::string> removableMediaFolders { "/media", "/run/media" };
    // The session's runtime folder ($XDG_RUNTIME_DIR, /run/user/<uid>): the
    // sockets and state of running programs.
    std::vector<std::string> runtimeFolders { "/run/user/" + std::to_string(::geteuid()) };
    // Where the mount table and the disks are read (mountOf, MountPoints.h).
    std::string systemRoot = "/";
    // Whose the folders must be.
    uid_t owner = ::geteuid();
};

struct XdgHomeCheck {
    // The values kept, each as its real path; a refused one is empty.
    // `isCacheFolderLeftAlone` when ~/.cache is needed and not taken.
    XdgHomes homes;
    // One sentence per refused value, saying why and what is used instead.
    std::vector<std::string> problems;
};

XdgHomeCheck checkedXdgHomes(const std::string& home, const XdgHomes& given,
    const std::vector<std::string>& userFolders, const std::vector<std::string>& otherBases = {},
    const CacheFolderPlaces& places = {});

// Whether `trash` is a Trash folder as the freedesktop rules lay it out: a
// real folder of this user holding real folders files/ and info/ of this
// user, nothing in info/ but .trashinfo files, and one of those for every
// item in files/ (at most 10,000 items are looked through).
bool isDesktopTrash(const std::string& trash);

} // namespace vexo
