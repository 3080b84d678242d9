#pragma once

#include "core/engine/catalog/XdgHomeCheck.h"
#include "core/engine/clean/ProgressSink.h"

#include <string>
#include <vector>

namespace vexo {

// $XDG_DATA_HOME and $XDG_CACHE_HOME as the program was given them, and what
// they are judged against (checkedXdgHomes). Where they lead can change
// while the program runs, so each run judges them again on its worker
// thread, before anything is looked at, and uses the real places found.
struct XdgSetting {
    XdgHomes given;
    std::vector<std::string> userFolders;
    // $XDG_CONFIG_HOME and $XDG_STATE_HOME as given.
    std::vector<std::string> otherBases;
    CacheFolderPlaces places;
};

// checkedXdgHomes() of the setting, now.
XdgHomeCheck checkedXdgHomes(const std::string& home, const XdgSetting& setting);

// The folders a run uses now. Why one was set aside goes to `sink` as a
// warning, so every run's log (screen and file) says it.
XdgHomes runFolders(const std::string& home, const XdgSetting& setting, const ProgressSink& sink);

} // namespace vexo
