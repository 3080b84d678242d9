/*
 * Finds where home, cache and not yet existing folders really are by asking the file system on
 * each call, with no state kept. When nothing resolves, the caller's text comes back instead of an
 * error.
 */
#include "core/engine/guard/HomeFolder.h"

#include "core/platform/PathLookup.h"

#include <sys/stat.h>

namespace vexo {

std::string resolvedHome(const std::string& home)
{
    return realPath(home).value_or(home);
}

std::string resolvedLocation(const std::string& path)
{
    std::string existing = path;
    std::string rest;
    for (;;) {
        // With only /a existing and linking to /x, "/a/b/c" gives "/x/b/c". A real path of "/" is
        // left out, or the result would begin with "//".
        if (const std::optional<std::string> real = realPath(existing))
            return *real == "/" && !rest.empty() ? rest : *real + rest;
        const std::size_t slash = existing.rfind('/');
        if (slash == std::string::npos || existing == "/")
            return path;
        rest = existing.substr(slash) + rest;
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
}

std::string userCacheFolder(const std::string& home, const std::string& cacheHome)
{
    if (!cacheHome.empty() && cacheHome.front() == '/') {
        std::string folder = cacheHome;
        // A trailing "/" would otherwise end up in the result for a missing folder.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return resolvedLocation(folder);
    }
    return resolvedLocation(resolvedHome(home) + "/.cache");
}

bool pathExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace vexo
