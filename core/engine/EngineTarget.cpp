/*
 * Turns a cleanup target's path patterns into the list of paths it covers, and its category and
 * access into text and back. Patterns pass through EnginePathPattern::expand, the home ones
 * against the resolved home and the absolute ones against a given root, and the results are merged
 * without repeats. The raw values are the one source for both directions of the conversion: the
 * parsers compare against them instead of keeping a table of their own.
 */
#include "core/engine/EngineTarget.h"

#include "core/engine/EnginePathPattern.h"
#include "core/engine/HomeFolder.h"
#include "core/format/Hashing.h"
#include "core/platform/TrashLocation.h"

#include <functional>
#include <unordered_set>

namespace vexo {

std::vector<std::string> EngineTarget::roots(const std::string& home, const std::string& fileSystemRoot) const
{
    const std::string homeFolder = resolvedHome(home);
    std::vector<std::string> expanded;
    for (const std::string& pattern : homePaths) {
        std::vector<std::string> paths = EnginePathPattern::expand(pattern, homeFolder);
        expanded.insert(expanded.end(), paths.begin(), paths.end());
    }
    for (const std::string& pattern : absolutePaths) {
        std::vector<std::string> paths = EnginePathPattern::expand(pattern, fileSystemRoot);
        expanded.insert(expanded.end(), paths.begin(), paths.end());
    }
    // On Linux the desktop's Trash is the freedesktop one, beside ~/.Trash.
    if (id == "trash")
        expanded.push_back(EnginePathPattern::expand("files", freedesktopTrashFolder(homeFolder)).front());

    // Two patterns can expand to the same path. The first occurrence keeps its place, so a, b, a
    // becomes a, b. The set stores its own copy, which is why the path can still be moved out
    // after the insert.
    std::vector<std::string> roots;
    std::unordered_set<std::string> seen;
    for (std::string& path : expanded) {
        if (seen.insert(path).second)
            roots.push_back(std::move(path));
    }
    return roots;
}

std::string_view rawValue(EngineTarget::Category category)
{
    switch (category) {
    case EngineTarget::Category::caches:
        return "caches";
    case EngineTarget::Category::logs:
        return "logs";
    case EngineTarget::Category::trash:
        return "trash";
    case EngineTarget::Category::developer:
        return "developer";
    case EngineTarget::Category::browsers:
        return "browsers";
    case EngineTarget::Category::system:
        return "system";
    }
    // Reached only by a value that is none of the enumerators, for instance one cast from a
    // number. The result is then empty.
    return {};
}

std::string_view rawValue(EngineTarget::Access access)
{
    switch (access) {
    case EngineTarget::Access::user:
        return "user";
    case EngineTarget::Access::administrator:
        return "administrator";
    }
    return {};
}

// Matches exactly, case included: "caches" is found, while the title "Caches" gives nullopt. A new
// category must join the list below as well as the switch in rawValue, or its text will not be
// read back.
std::optional<EngineTarget::Category> categoryFromRawValue(std::string_view raw)
{
    using Category = EngineTarget::Category;
    for (Category category :
        { Category::caches, Category::logs, Category::trash, Category::developer, Category::browsers, Category::system }) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

std::optional<EngineTarget::Access> accessFromRawValue(std::string_view raw)
{
    for (EngineTarget::Access access : { EngineTarget::Access::user, EngineTarget::Access::administrator }) {
        if (rawValue(access) == raw)
            return access;
    }
    return std::nullopt;
}

std::string_view title(EngineTarget::Category category)
{
    switch (category) {
    case EngineTarget::Category::caches:
        return "Caches";
    case EngineTarget::Category::logs:
        return "Logs";
    case EngineTarget::Category::trash:
        return "Trash";
    case EngineTarget::Category::developer:
        return "Developer";
    case EngineTarget::Category::browsers:
        return "Browsers";
    case EngineTarget::Category::system:
        return "System";
    }
    return {};
}

} // namespace vexo

// Targets that compare equal must agree in every field mixed in here, or hashed containers would
// treat them as different.
std::size_t std::hash<vexo::EngineTarget>::operator()(const vexo::EngineTarget& target) const noexcept
{
    return vexo::hashValues(target.id, target.name, target.detail, target.category, target.access, target.homePaths,
        target.absolutePaths, target.isSafeByDefault, target.minimumAge, target.needsFullDiskAccess);
}
