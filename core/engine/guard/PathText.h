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

// Whether `path` is `folder` or lies inside it, compared as written: callers
// that ignore letter case pass both lowercased(). A folder ending in "/"
// ("/" itself) holds every path that begins with it.
inline bool isSameOrInside(std::string_view path, std::string_view folder)
{
    if (path == folder)
        return true;
    if (!folder.empty() && folder.back() == '/')
        return path.starts_with(folder);
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// The folder an absolute path lies in: "/" for a path just below the root
// (and for a text without "/").
inline std::string parentFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// The text after the last "/" (the whole text when there is none).
inline std::string lastComponent(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vexo::pathtext
