#pragma once

#include <string_view>

namespace vexo::format {

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF and no sequence cut off at the end.
bool isValidUtf8(std::string_view text);

} // namespace vexo::format
