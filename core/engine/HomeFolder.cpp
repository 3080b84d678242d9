/*
 * Turns home, cache and other paths into link-free absolute ones where the file system allows it,
 * and tests whether a path exists. The cache folder is built on the two resolvers.
 */
#include "core/engine/HomeFolder.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace vexo {

std::string resolvedHome(const std::string& home)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(home.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : home;
}

std::string resolvedLocation(const std::string& path)
{
    // Moves missing trailing components into `rest` until a parent resolves. With /link pointing
    // to /data, the missing /link/a/b becomes /data/a/b.
    std::string existing = path;
    std::string rest;
    for (;;) {
        std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(existing.c_str(), nullptr), &std::free);
        if (resolved) {
            // When only "/" resolves, `rest` already begins with a slash, so joining them would
            // give "//x".
            const std::string real = resolved.get();
            return real == "/" && !rest.empty() ? rest : real + rest;
        }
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
        // Stops at one character so that "/" survives.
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
