#pragma once

#include "core/engine/PrivilegedRemovalRunner.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

// Writes an executable /bin/sh script at `relative` in `dir` and returns its
// path: a stand-in for the elevation tool, which receives
// `/bin/sh -c <script> sh <list> <digest>` as its arguments.
std::string writeFakeTool(const TempDir& dir, const std::string& relative, const std::string& body);

// Options for the script over `roots` through `tool`, with no installed copy.
PrivilegedToolOptions toolOptions(const std::string& tool, std::vector<std::string> roots,
    std::chrono::milliseconds terminationGrace = std::chrono::seconds(10));

// The names inside `folder`, sorted; empty when it does not exist.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace vexo::test
