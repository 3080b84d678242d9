#pragma once

#include <string>
#include <string_view>

namespace vexo::format {

// Lowercases UTF-8 text for case-insensitive search: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic capitals become small letters; everything
// else (other scripts, bytes that are not valid UTF-8) is copied unchanged.
std::string lowercased(std::string_view text);

// The text without the spaces, tabs and line ends around it.
std::string_view trimmed(std::string_view text);

} // namespace vexo::format
