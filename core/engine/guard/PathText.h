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

// The text after the last "/" (the whole text when there is none).
inline std::string lastComponent(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vexo::pathtext
