// Chromium-based programs found by the layout Chromium gives their folders,
// not by a list of names: the next Electron app or Chromium browser is found
// too.
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/catalog/EnginePathPattern.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include <fnmatch.h>

namespace vexo::EngineCatalog {
namespace {

std::string joined(const std::string& folder, std::string_view name)
{
    return folder + "/" + std::string(name);
}

// A disk cache of Chromium's: its index with the data files beside it (the
// block files data_0 to data_3, or the simple cache's "index-dir").
bool isCacheFolder(const std::string& folder)
{
    if (!isRealFile(joined(folder, "index")))
        return false;
    if (isRealFolder(joined(folder, "index-dir")))
        return true;
    constexpr std::array<std::string_view, 4> blockFiles { "data_0", "data_1", "data_2", "data_3" };
    return std::any_of(blockFiles.begin(), blockFiles.end(),
        [&folder](std::string_view name) { return isRealFile(joined(folder, name)); });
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

// Chromium writes "Local State" into the folder of the whole program and
// "Preferences" into each profile's; an Electron app's folder is both. A
// file so named proves nothing alone (a journal's settings may be called
// that): the folder must also hold one of Chromium's disk caches, in its own
// shape, beside it.
bool isChromiumProgramFolder(const std::string& folder)
{
    if (!isRealFile(joined(folder, "Local State")) && !isRealFile(joined(folder, "Preferences")))
        return false;
    const FolderListing listing = listFolder(folder, 256);
    return std::any_of(listing.names.begin(), listing.names.end(), [&folder](const std::string& name) {
        const std::string inner = joined(folder, name);
        return name.front() != '.' && isRealFolder(inner) && hasCacheShape(inner);
    });
}

// Where programs keep their settings: the home's config folder and the
// config folders sandboxed applications see, and a Snap's shared folder,
// where a browser Snap may keep its profile (Ubuntu's Chromium does).
constexpr std::array<std::string_view, 5> configFolders { ".config/*", ".var/app/*/config/*", ".var/app/*/.config/*",
    "snap/*/*/.config/*", "snap/*/common/*" };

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

// Whether a name begins with a date: 2026-01-02 or 20260102.
bool isDated(std::string_view name)
{
    const auto isDigits = [name](std::size_t from, std::size_t count) {
        return name.size() >= from + count
            && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                name.begin() + static_cast<std::ptrdiff_t>(from + count), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool isDashed = isDigits(0, 4) && name.size() >= 10 && name[4] == '-' && isDigits(5, 2) && name[7] == '-'
        && isDigits(8, 2);
    return isDashed || isDigits(0, 8);
}

// Whether a file met in a program's logs folder is a log: "*.log" (and the
// copies rotated beside it), or a "*.txt" whose name and folder are dated,
// as Electron's loggers write them (logs/2026-01-02/2026-01-02 10-00-00.txt).
bool isLogFile(std::string_view name, std::string_view folder, bool isInsideSubfolder)
{
    for (const char* pattern : { "*.log", "*.log.[0-9]*", "*.log.old", "*.log.gz", "*.old.log" }) {
        if (::fnmatch(pattern, std::string(name).c_str(), 0) == 0)
            return true;
    }
    return isInsideSubfolder && name.ends_with(".txt") && isDated(name) && isDated(folder);
}

// A program's logs folder counts only when it holds logs and nothing else:
// at least one log file, and no other file, within a bounded look. Chat
// programs and journals keep the user's own texts in folders of that name.
bool holdsOnlyLogs(const std::string& folder)
{
    constexpr int deepest = 4;
    constexpr std::int64_t mostEntries = 5000;
    TreeWalk walk(folder);
    if (!walk.isOpen())
        return false;
    std::vector<std::string> folders { pathtext::lastComponent(folder) };
    bool hasLog = false;
    std::int64_t entries = 0;
    TreeEntry entry;
    while (walk.next(entry)) {
        if (++entries > mostEntries || entry.depth > deepest || !entry.hasValues)
            return false;
        folders.resize(static_cast<std::size_t>(entry.depth));
        if (entry.values.kind == FileKind::directory) {
            folders.emplace_back(entry.name);
            continue;
        }
        if (entry.values.kind != FileKind::regularFile
            || !isLogFile(entry.name, folders.back(), entry.depth > 1))
            return false;
        hasLog = true;
    }
    return hasLog && walk.unreadableCount() == 0 && walk.mountPointCount() == 0;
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
                for (std::string& candidate : EnginePathPattern::expand(inside, program)) {
                    if (!isRealFolder(candidate) || (entry.mustBeCache && !hasCacheShape(candidate))
                        || (entry.mustHoldLogs && !holdsOnlyLogs(candidate)))
                        continue;
                    // A listed program's folders are cleaned by the target that lists them.
                    if (candidate.starts_with(home + "/") && isNamedLocation(candidate.substr(home.size() + 1)))
                        continue;
                    roots.push_back(std::move(candidate));
                }
            }
        }
    }
    return roots;
}

} // namespace vexo::EngineCatalog
