#include "core/engine/clean/KeptNameIndex.h"

#include <algorithm>
#include <array>
#include <fnmatch.h>

namespace vexo {

void KeptNameIndex::add(const std::string& folder, std::string pattern, bool isAtAnyDepth, std::string reason)
{
    // A folder of names kept at any depth is a cache folder, which the places
    // kept in it already have looked inside.
    if (!isAtAnyDepth)
        namedFolders_.add(folder, reason);
    byFolder_[folder].push_back({ std::move(pattern), isAtAnyDepth, std::move(reason) });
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
        const auto names = byFolder_.find(path.substr(0, slash));
        if (names == byFolder_.end())
            continue;
        const std::string_view rest = std::string_view(path).substr(slash + 1);
        for (const Name& name : names->second) {
            if (!found.reason && namesAny(name, rest))
                found.reason = name.reason;
            if (name.isAtAnyDepth)
                found.below.push_back(name.pattern);
        }
    }
    return found;
}

bool KeptNameIndex::holdsNamedFolder(const std::string& folder) const
{
    return namedFolders_.sameOrInside(folder).has_value();
}

bool KeptNameIndex::isSoNamed(const std::string& pattern, std::string_view name)
{
    // fnmatch wants the name terminated; a longer one is no name.
    std::array<char, 256> text {};
    if (name.size() >= text.size())
        return false;
    std::copy(name.begin(), name.end(), text.begin());
    return ::fnmatch(pattern.c_str(), text.data(), FNM_CASEFOLD) == 0;
}

bool KeptNameIndex::namesAny(const Name& name, std::string_view rest)
{
    for (;;) {
        const std::size_t slash = rest.find('/');
        if (isSoNamed(name.pattern, rest.substr(0, slash)))
            return true;
        if (slash == std::string_view::npos || !name.isAtAnyDepth)
            return false;
        rest.remove_prefix(slash + 1);
    }
}

} // namespace vexo
