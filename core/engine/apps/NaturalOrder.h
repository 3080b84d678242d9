#pragma once

#include <string_view>

namespace vexo {

// The order of names in a file browser: letter case ignored, runs of digits
// compared by their numeric value ("App 2" before "App 10"). Our own, so it
// gives the same order under every process locale, the C locale included.
// Letters outside ASCII are compared by their UTF-8 bytes, which follows
// Unicode code point order. Negative, zero or positive like strcmp; names
// that differ only in letter case or leading zeros compare equal.
int naturalCompare(std::string_view left, std::string_view right);

inline bool naturalLess(std::string_view left, std::string_view right)
{
    return naturalCompare(left, right) < 0;
}

} // namespace vexo
