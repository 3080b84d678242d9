#pragma once

#include <string>
#include <vector>

namespace vexo {

// Whether an item is the user's to remove, as the Storage screen marks it:
// inside what a cleanup target covers (`targetRoots`), or inside the home
// but not in its settings files and folders (the hidden entries directly in
// it: .bashrc, .profile, .config, .local…). Never the home itself nor
// anything outside it that no target covers, whoever runs the program. The
// guard still decides what may go; this only keeps the mark off what is
// not the user's. Paths are compared as given, in normalised form.
bool isUsersToRemove(const std::string& path, const std::string& home, const std::vector<std::string>& targetRoots);

} // namespace vexo
