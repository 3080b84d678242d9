#pragma once

#include <cstddef>
#include <string_view>

namespace vexo::format {

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF and no sequence cut off at the end.
bool isValidUtf8(std::string_view text);

// The length of the UTF-8 sequence that starts at `at`, or 0 when no valid one
// does (an ASCII byte is a sequence of 1).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

} // namespace vexo::format
