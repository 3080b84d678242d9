#pragma once

#include <string>

namespace vexo {

// The user's home Trash folder (holding files/ and info/), computed from the
// home folder given, never from the environment, so a fixture home can never
// reach the real Trash. On Linux: <home>/.local/share/Trash.
std::string freedesktopTrashFolder(const std::string& home);

} // namespace vexo
