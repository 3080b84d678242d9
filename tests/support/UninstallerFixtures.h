#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>

namespace vexo::test {

enum class PlistFormat { xml, binary };

// A property list whose root is a dictionary of text values, written by
// libplist itself in the given format.
std::string propertyListOf(const std::map<std::string, std::string>& strings, PlistFormat format);

// An application bundle at `relative` with Contents/Info.plist holding
// `strings`, and a small executable file so the bundle has a size.
std::filesystem::path makeBundle(const TempDir& dir, const std::string& relative,
    const std::map<std::string, std::string>& strings, PlistFormat format = PlistFormat::xml);

} // namespace vexo::test
