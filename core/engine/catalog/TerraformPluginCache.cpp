#include "core/engine/catalog/TerraformPluginCache.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace vexo::EngineCatalog {
namespace {

// A place as the user writes it ("$HOME/.cache/terraform", "~/tf"), as a
// real path; none when it is not absolute.
std::optional<std::string> placeFrom(std::string value, const std::string& home)
{
    for (std::string_view variable : { "${HOME}", "$HOME", "~" }) {
        if (value.starts_with(variable) && (value.size() == variable.size() || value[variable.size()] == '/')) {
            value = home + value.substr(variable.size());
            break;
        }
    }
    if (!value.starts_with('/'))
        return std::nullopt;
    return EngineGuard::normalise(resolvedLocation(value));
}

// The plugin cache a CLI configuration file names (plugin_cache_dir =
// "$HOME/.cache/terraform", say); none when it names none, or no absolute
// place.
std::optional<std::string> placeNamedIn(const std::string& file, const std::string& home)
{
    constexpr std::size_t mostBytes = 64 * 1024;
    const auto text = readRegularFile(file, mostBytes).bytes;
    if (!text)
        return std::nullopt;
    constexpr std::string_view key = "plugin_cache_dir";
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.starts_with('='))
            continue;
        const auto open = line.find('"');
        const auto close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return placeFrom(std::string(line.substr(open + 1, close - open - 1)), home);
    }
    return std::nullopt;
}

// What each level below a plugin cache holds.
enum class Level { anyFolder, version, platform, provider };
constexpr std::array<Level, 6> cacheShape { Level::anyFolder, Level::anyFolder, Level::anyFolder, Level::version,
    Level::platform, Level::provider };

bool fits(Level level, const std::string& name)
{
    switch (level) {
    case Level::anyFolder:
        return true;
    case Level::version:
        return name.front() >= '0' && name.front() <= '9';
    case Level::platform:
        return name.find('_') != std::string::npos;
    case Level::provider:
        return isTerraformProviderName(name);
    }
    return false;
}

// Entries one shape test examines at most: a plugin cache answers at its
// first provider, so only a large tree of another shape reaches this.
constexpr int mostEntriesExamined = 5000;

// Whether a provider lies below `folder` at the places `levels` describe.
bool holdsProvider(const std::string& folder, std::span<const Level> levels, int& budget)
{
    const FolderListing listing = listFolder(folder, static_cast<std::size_t>(mostEntriesExamined));
    for (const std::string& name : listing.names) {
        if (name.front() == '.' || !fits(levels.front(), name))
            continue;
        if (--budget < 0)
            return false;
        const std::string path = folder + "/" + name;
        if (levels.size() == 1 ? isRealFile(path)
                               : isRealFolder(path) && holdsProvider(path, levels.subspan(1), budget))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> namedTerraformPluginCaches(
    const std::string& home, const TerraformSettings& settings, const std::vector<std::string>& cacheFolders)
{
    std::vector<std::optional<std::string>> named { placeNamedIn(home + "/.terraformrc", home) };
    if (auto file = placeFrom(settings.configFile, home))
        named.push_back(placeNamedIn(*file, home));
    named.push_back(placeFrom(settings.pluginCacheDir, home));

    const auto isTooWide = [&](const std::string& place) {
        return pathtext::isSameOrInside(home, place)
            || std::any_of(cacheFolders.begin(), cacheFolders.end(),
                [&place](const std::string& folder) { return pathtext::isSameOrInside(folder, place); });
    };
    std::vector<std::string> places;
    for (std::optional<std::string>& place : named) {
        if (place && !isTooWide(*place) && std::find(places.begin(), places.end(), *place) == places.end())
            places.push_back(std::move(*place));
    }
    return places;
}

bool isTerraformProviderName(std::string_view name)
{
    return name.starts_with("terraform-provider-");
}

bool hasTerraformPluginCacheShape(const std::string& folder)
{
    int budget = mostEntriesExamined;
    if (holdsProvider(folder, cacheShape, budget))
        return true;
    // A host folder: the same less its first level.
    budget = mostEntriesExamined;
    return holdsProvider(folder, std::span(cacheShape).subspan(1), budget);
}

} // namespace vexo::EngineCatalog
