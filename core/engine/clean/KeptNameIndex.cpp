#include "core/engine/clean/KeptNameIndex.h"

#include "core/engine/catalog/RecoveryData.h"

#include <fnmatch.h>

namespace vexo {
namespace {

// Whether any component of `rest` is recovery data.
bool holdsRecoveryName(std::string_view rest)
{
    for (;;) {
        const std::size_t slash = rest.find('/');
        if (EngineCatalog::isRecoveryDataName(rest.substr(0, slash)))
            return true;
        if (slash == std::string_view::npos)
            return false;
        rest.remove_prefix(slash + 1);
    }
}

} // namespace

void KeptNameIndex::add(const std::string& folder, std::string pattern, std::string reason)
{
    namedFolders_.add(folder, reason);
    byFolder_[folder].names.push_back({ std::move(pattern), std::move(reason) });
}

void KeptNameIndex::addRecoveryPlace(const std::string& folder)
{
    // A cache or temporary folder, which the places kept in it already have
    // looked inside.
    byFolder_[folder].keepsRecoveryData = true;
}

void KeptNameIndex::finish()
{
    namedFolders_.finish();
}

KeptNameIndex::At KeptNameIndex::at(const std::string& path) const
{
    At found;
    if (byFolder_.empty())
        return found;
    // The folders above the path, nearest first; the rest of the path below
    // each is what its names are matched against.
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const auto folder = byFolder_.find(path.substr(0, slash));
        if (folder == byFolder_.end())
            continue;
        const std::string_view rest = std::string_view(path).substr(slash + 1);
        if (!found.reason && !folder->second.names.empty()) {
            const std::string first(rest.substr(0, rest.find('/')));
            for (const Name& name : folder->second.names) {
                if (!found.reason && ::fnmatch(name.pattern.c_str(), first.c_str(), FNM_CASEFOLD) == 0)
                    found.reason = name.reason;
            }
        }
        if (folder->second.keepsRecoveryData) {
            found.mayHoldRecoveryData = true;
            if (!found.reason && holdsRecoveryName(rest))
                found.reason = std::string(EngineCatalog::recoveryDataReason);
        }
    }
    return found;
}

bool KeptNameIndex::holdsNamedFolder(const std::string& folder) const
{
    return namedFolders_.sameOrInside(folder).has_value();
}

} // namespace vexo
