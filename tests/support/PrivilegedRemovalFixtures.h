#pragma once

#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

// Writes an executable /bin/sh script at `relative` in `dir` and returns its
// path: a stand-in for the elevation tool, which receives the helper (or
// `/bin/sh -c <script> sh <helper> <its digest>`), the list and the digest as
// its arguments.
std::string writeFakeTool(const TempDir& dir, const std::string& relative, const std::string& body);

// The build's administrator helper that takes its roots as arguments.
std::string testHelper();

// Options that run the test helper over `roots` (unelevated, or through
// `elevationTool`), with a grace of 10 s.
PrivilegedToolOptions helperOptions(
    const std::vector<std::string>& roots, const std::string& elevationTool = "/nonexistent");

// The names inside `folder`, sorted; empty when it does not exist.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace vexo::test
