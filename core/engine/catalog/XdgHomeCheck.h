#pragma once

#include "core/engine/catalog/EngineTarget.h"

#include <string>
#include <vector>

namespace vexo {

// $XDG_CACHE_HOME and $XDG_DATA_HOME choose what a cleanup empties (the cache
// folder's items, the Trash inside the data folder), so a value that names
// the user's own files must not be taken. A value is refused when, as written
// or with its links resolved, it
//   - is the home, holds it, or holds anything else the guard protects
//     (/, /tmp, /home, ~/.config, ~/.local, a user folder, ...);
//   - lies inside a user folder (UserFolders::folders), ~/.ssh, ~/.gnupg,
//     ~/.local/bin or ~/.local/lib;
//   - is, holds or lies inside one of the other base folders: the defaults
//     (~/.config, ~/.local/share, ~/.local/state, ~/.cache) and the values
//     given in `otherBases` ($XDG_CONFIG_HOME, $XDG_STATE_HOME).
// A refused value stands for its default under the home. The Trash of a
// refused data folder is still the one emptied when it is really a Trash
// (isDesktopTrash): that is where the desktop puts what the user throws away.
struct XdgHomeCheck {
    // The values kept; a refused one is empty.
    XdgHomes homes;
    // One sentence per refused value, saying why and what is used instead.
    std::vector<std::string> problems;
};

XdgHomeCheck checkedXdgHomes(const std::string& home, const XdgHomes& given,
    const std::vector<std::string>& userFolders, const std::vector<std::string>& otherBases = {});

// Whether `trash` is a Trash folder as the freedesktop rules lay it out: a
// real folder of this user holding real folders files/ and info/ of this
// user, nothing in info/ but .trashinfo files, and one of those for every
// item in files/ (at most 10,000 items are looked through).
bool isDesktopTrash(const std::string& trash);

} // namespace vexo
