/*
 * Looks up a bare command name in a colon-separated list of folders and returns the first regular
 * file there that may be executed.
 */
#include "core/platform/ExecutableSearch.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

std::optional<std::string> findExecutable(std::string_view name, std::string_view searchPath)
{
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    while (!searchPath.empty()) {
        const auto colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        // The last entry has no colon; the rest then becomes empty and ends the loop.
        searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
        // Empty and relative entries are skipped, so the current folder never matters.
        if (!folder.starts_with('/'))
            continue;
        std::string candidate(folder);
        if (!candidate.ends_with('/'))
            candidate += '/';
        candidate += name;
        struct stat info { };
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

} // namespace vexo
