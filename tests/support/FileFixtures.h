#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

// The whole contents of the file at `path`, byte for byte; empty when it
// cannot be opened.
std::string readText(const std::filesystem::path& path);

// The names inside `folder`, sorted. A folder that cannot be listed throws, so
// the test fails rather than seeing an empty folder.
std::vector<std::string> folderNames(const std::filesystem::path& folder);

// True when something (even a dangling link) is at `path`.
bool isPresent(const std::filesystem::path& path);

} // namespace vexo::test
