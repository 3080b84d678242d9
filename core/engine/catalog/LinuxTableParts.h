#pragma once

// What the files that build the Linux table share; the rest of the program
// reads the table through EngineCatalog.h.
#include "core/engine/catalog/EngineCatalog.h"

#include <string>
#include <vector>

namespace vexo::EngineCatalog {

// The patterns, each one under ~/.cache, ~/.config or ~/.local/share followed
// by its copies inside Flatpak and Snap applications' folders.
std::vector<std::string> withSandboxedCopies(std::vector<std::string> paths);

// Log file names: the current one and the ones rotated beside it.
const std::vector<std::string>& logNames();

// Emulators' and game launchers' places, as rows of the targets they belong
// to, holding only these; the table adds them to its own rows.
std::vector<LinuxLocations> emulatorAndLauncherPlaces();
// Audio and video programs' places, in the same form.
std::vector<LinuxLocations> mediaProgramPlaces();

} // namespace vexo::EngineCatalog
