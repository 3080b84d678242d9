// Folders with common names ("logs", "cache") taken only where a program's
// own file says the folder around them is that program's.
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/catalog/EnginePathPattern.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <fnmatch.h>

namespace vexo::EngineCatalog {
namespace {

// The folders a relative pattern denotes inside `base`, each folder on the
// way a real one: a link never makes a program's folder of another place.
std::vector<std::string> realFolders(const std::string& base, const std::string& pattern)
{
    if (pattern.find('*') != std::string::npos)
        return EnginePathPattern::expand(pattern, base);
    std::string path = base;
    std::size_t start = 0;
    while (start < pattern.size()) {
        const std::size_t end = std::min(pattern.find('/', start), pattern.size());
        const std::string component = pattern.substr(start, end - start);
        if (component == "..")
            return {};
        if (!component.empty() && component != ".") {
            path += "/" + component;
            if (!isRealFolder(path))
                return {};
        }
        start = end + 1;
    }
    return { path };
}

bool holdsMark(const std::string& folder, const std::string& mark)
{
    const std::size_t slash = mark.rfind('/');
    const std::string name = slash == std::string::npos ? mark : mark.substr(slash + 1);
    const std::string inner = slash == std::string::npos ? std::string() : mark.substr(0, slash);
    for (const std::string& place : realFolders(folder, inner)) {
        if (name.find('*') == std::string::npos) {
            if (isRealFile(place + "/" + name))
                return true;
            continue;
        }
        const FolderListing listing = listFolder(place, std::numeric_limits<std::size_t>::max());
        if (std::any_of(listing.names.begin(), listing.names.end(), [&place, &name](const std::string& entry) {
                return ::fnmatch(name.c_str(), entry.c_str(), 0) == 0 && isRealFile(place + "/" + entry);
            }))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> programFolderRoots(const std::vector<ProgramFolders>& programs,
    const std::function<std::vector<std::string>(const std::string&)>& expandHome)
{
    std::vector<std::string> roots;
    for (const ProgramFolders& program : programs) {
        for (const std::string& folder : expandHome(program.folder)) {
            if (!isRealFolder(folder)
                || std::none_of(program.marks.begin(), program.marks.end(),
                    [&folder](const std::string& mark) { return holdsMark(folder, mark); }))
                continue;
            for (const std::string& inside : program.inside) {
                for (std::string& root : realFolders(folder, inside))
                    roots.push_back(std::move(root));
            }
        }
    }
    return roots;
}

} // namespace vexo::EngineCatalog
