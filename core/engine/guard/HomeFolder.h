#pragma once

#include <optional>
#include <string>

namespace vexo {

// The home folder's real path when it can be resolved, else `home` as given.
// The guard judges paths under the home's real location, so places built
// from the home (cleanup roots, application folders, leftover folders) are
// built from it too: a home reached through a link stays cleanable.
std::string resolvedHome(const std::string& home);

// The real path of a place that may not exist yet: the deepest part of
// `path` that exists is resolved and the missing rest appended as written.
std::string resolvedLocation(const std::string& path);

// The user's cache folder: `cacheHome` ($XDG_CACHE_HOME, an absolute path)
// when it is set, else ~/.cache, where it really is (resolvedLocation).
std::string userCacheFolder(const std::string& home, const std::string& cacheHome);

// Whether something exists at `path`, links followed: a dangling link is
// nothing.
bool pathExists(const std::string& path);

} // namespace vexo
