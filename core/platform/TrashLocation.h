#pragma once

#include <string>

namespace vexo {

// The user's home Trash folder (holding files/ and info/), computed from the
// home folder and the data folder given, never from the environment, so a
// fixture home can never reach the real Trash. On Linux: <dataHome>/Trash,
// where an empty `dataHome` (no $XDG_DATA_HOME) stands for <home>/.local/share.
std::string freedesktopTrashFolder(const std::string& home, const std::string& dataHome = {});

} // namespace vexo
