#pragma once

#include <optional>
#include <string>

namespace vexo {

// realpath() without a fixed buffer; absent when the path cannot be resolved.
std::optional<std::string> realPath(const std::string& path);

// Whether a folder itself, not a link to one, stands at the path.
bool isRealFolder(const std::string& path);
// Whether a regular file itself, not a link to one, stands at the path.
bool isRealFile(const std::string& path);

// Whether a symbolic link stands at the path (a trailing "/" is ignored, so
// the link itself is looked at, not what it leads to).
bool isSymbolicLink(const std::string& path);

// Whether nothing stands at the path for sure: it or a folder on its way is
// missing (ENOENT, ENOTDIR). A path that cannot be examined for another
// reason may still be there.
bool isGone(const std::string& path);

} // namespace vexo
