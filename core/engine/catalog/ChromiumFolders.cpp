// Chromium-based programs found by the layout Chromium gives their folders,
// not by a list of names: the next Electron app or Chromium browser is found
// too.
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/catalog/EnginePathPattern.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace vexo::EngineCatalog {
namespace {

std::string joined(const std::string& folder, std::string_view name)
{
    return folder + "/" + std::string(name);
}

// Chromium writes "Local State" into the folder of the whole program and
// "Preferences" into each profile's; an Electron app's folder is both.
bool isChromiumProgramFolder(const std::string& folder)
{
    return isRealFile(joined(folder, "Local State")) || isRealFile(joined(folder, "Preferences"));
}

// Where programs keep their settings: the home's config folder and the
// config folders sandboxed applications see.
constexpr std::array<std::string_view, 4> configFolders { ".config/*", ".var/app/*/config/*", ".var/app/*/.config/*",
    "snap/*/*/.config/*" };

// The programs' folders and their profiles' folders one level below, where
// they are Chromium's.
std::vector<std::string> chromiumProgramFolders(const std::string& home)
{
    std::vector<std::string> found;
    for (std::string_view pattern : configFolders) {
        for (const std::string& folder : EnginePathPattern::expand(std::string(pattern), home)) {
            if (isChromiumProgramFolder(folder))
                found.push_back(folder);
            const FolderListing listing = listFolder(folder, std::numeric_limits<std::size_t>::max());
            for (const std::string& name : listing.names) {
                const std::string inner = joined(folder, name);
                if (name.front() != '.' && isRealFolder(inner) && isChromiumProgramFolder(inner))
                    found.push_back(inner);
            }
        }
    }
    return found;
}

// A disk cache of Chromium's: its index with the data files beside it.
bool isCacheFolder(const std::string& folder)
{
    return isRealFile(joined(folder, "index"))
        && (isRealFile(joined(folder, "data_0")) || isRealFolder(joined(folder, "index-dir")));
}

// The cache itself, or a folder of caches (Cache/Cache_Data, Code Cache/js).
bool hasCacheShape(const std::string& folder)
{
    if (isCacheFolder(folder))
        return true;
    const FolderListing listing = listFolder(folder, 64);
    return std::any_of(listing.names.begin(), listing.names.end(), [&folder](const std::string& name) {
        const std::string inner = joined(folder, name);
        return isRealFolder(inner) && isCacheFolder(inner);
    });
}

} // namespace

std::vector<std::string> chromiumFolderRoots(const std::vector<ChromiumFolders>& folders, const std::string& home)
{
    if (folders.empty())
        return {};
    std::vector<std::string> roots;
    for (const std::string& program : chromiumProgramFolders(home)) {
        for (const ChromiumFolders& entry : folders) {
            for (const std::string& inside : entry.inside) {
                std::string candidate = joined(program, inside);
                if (!isRealFolder(candidate) || (entry.mustBeCache && !hasCacheShape(candidate)))
                    continue;
                // A listed program's folders are cleaned by the target that lists them.
                if (candidate.starts_with(home + "/") && isNamedLocation(candidate.substr(home.size() + 1)))
                    continue;
                roots.push_back(std::move(candidate));
            }
        }
    }
    return roots;
}

} // namespace vexo::EngineCatalog
