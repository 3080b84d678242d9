#pragma once

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

// Writes an executable /bin/sh script at `relative` in `dir` and returns its
// path: a stand-in for the elevation tool, which receives
// `/bin/sh -c <script> sh <list> <digest>` as its arguments.
std::string writeFakeTool(const TempDir& dir, const std::string& relative, const std::string& body);

// The names inside `folder`, sorted; empty when it does not exist.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace vexo::test
