#pragma once

#include <string>
#include <string_view>

namespace vexo::pathtext {

// Lower-cases ASCII letters only. Path comparisons that ignore letter case use
// this; bytes of other scripts are compared as they stand, so two differently
// cased non-ASCII names (distinct folders on this file system) stay distinct.
inline std::string lowercased(std::string_view text)
{
    std::string result(text);
    for (auto& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

} // namespace vexo::pathtext
