// Folders found by the layout a program gives them, in the places where
// such a folder may be: a folder there counts only when it has that layout.
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/catalog/EnginePathPattern.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/platform/PathLookup.h"

namespace vexo::EngineCatalog {
namespace {

bool hasLayout(const std::string& folder, LayoutFolders::Layout layout)
{
    switch (layout) {
    case LayoutFolders::Layout::winePrefix:
        return isRealFile(folder + "/system.reg") && isRealFile(folder + "/user.reg")
            && isRealFolder(folder + "/drive_c");
    case LayoutFolders::Layout::unrealSaved:
        return isRealFolder(folder + "/Config");
    }
    return false;
}

// A root is taken where it really is: a folder of its own, reached through
// no link (a prefix's user folders and drive letters are links into the
// home and to /, and a launcher may link a whole prefix from elsewhere).
bool isRealFolderOnARealPath(const std::string& path)
{
    return isRealFolder(path) && EngineGuard::isLiteralLocation(path);
}

} // namespace

std::vector<std::string> layoutFolderRoots(
    const std::vector<LayoutFolders>& folders, const std::string& home, bool temporaryOnly)
{
    std::vector<std::string> roots;
    for (const LayoutFolders& entry : folders) {
        if (temporaryOnly && !entry.holdsTemporaryFiles)
            continue;
        for (const std::string& place : entry.places) {
            for (const std::string& folder : EnginePathPattern::expand(place, home)) {
                if (!hasLayout(folder, entry.layout))
                    continue;
                for (const std::string& inside : entry.inside) {
                    for (std::string& root : EnginePathPattern::expand(inside, folder)) {
                        if (isRealFolderOnARealPath(root))
                            roots.push_back(std::move(root));
                    }
                }
            }
        }
    }
    return roots;
}

} // namespace vexo::EngineCatalog
