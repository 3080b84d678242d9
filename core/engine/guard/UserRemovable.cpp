#include "core/engine/guard/UserRemovable.h"

#include "core/engine/guard/EngineGuard.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vexo {
namespace {

// The part of `path` below `folder`, without its leading "/"; nothing when
// `path` is not strictly inside it.
std::optional<std::string_view> below(std::string_view path, std::string_view folder)
{
    if (folder.empty() || path.size() <= folder.size() || !path.starts_with(folder))
        return std::nullopt;
    if (folder != "/" && path[folder.size()] != '/')
        return std::nullopt;
    return path.substr(folder == "/" ? 1 : folder.size() + 1);
}

} // namespace

bool isUsersToRemove(const std::string& path, const std::string& home, const std::vector<std::string>& targetRoots)
{
    const std::string item = EngineGuard::normalise(path);
    const bool isCovered = std::any_of(targetRoots.begin(), targetRoots.end(), [&item](const std::string& root) {
        const std::string folder = EngineGuard::normalise(root);
        return below(item, folder).has_value();
    });
    if (isCovered)
        return true;
    // A home of "/" would make the whole system the user's.
    const std::string homeFolder = EngineGuard::normalise(home);
    if (homeFolder == "/")
        return false;
    const std::optional<std::string_view> inHome = below(item, homeFolder);
    return inHome && !inHome->starts_with('.');
}

} // namespace vexo
