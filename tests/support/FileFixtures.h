#pragma once

#include <filesystem>
#include <string>

namespace vexo::test {

// The whole contents of the file at `path`, byte for byte; empty when it
// cannot be opened.
std::string readText(const std::filesystem::path& path);

} // namespace vexo::test
