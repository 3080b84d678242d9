#pragma once

#include "core/engine/catalog/LinuxTableParts.h"

#include <string>
#include <vector>

// Games' places in the Linux table.
namespace vexo::EngineCatalog {

// Where Steam keeps its data, home-relative: ~/.local/share/Steam (Valve's
// package), ~/.steam/debian-installation (Debian's), ~/.steam/steam on
// installs that made it a real folder (elsewhere it is a link to one of the
// others, which roots() leaves out), and inside its Flatpak's folder.
const std::vector<std::string>& steamFolders();

// Games' places, as rows of the targets they belong to, holding only these:
// the temporary folders of Wine prefixes, and the logs and crash dumps game
// engines write in their own layouts.
std::vector<LinuxLocations> gamePlaces();

} // namespace vexo::EngineCatalog
