#pragma once

#include "core/engine/clean/NamedPathIndex.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexo {

// The names user data goes by in cache folders (an application's automatic
// saves, say), which cannot be listed in advance: a scan asks for every path
// it meets what these names say of it. Paths are in the scan's comparable form.
class KeptNameIndex {
public:
    // What so named (`pattern`, fnmatch, letter case ignored) lies directly in
    // `folder`, or anywhere below it when `isAtAnyDepth`, is kept for `reason`.
    void add(const std::string& folder, std::string pattern, bool isAtAnyDepth, std::string reason);
    // Call once every name is added, before any lookup.
    void finish();

    // What the names say of a path: the reason when it, or a folder it lies
    // in, is so named; and the names kept at any depth to look out for below it.
    struct At {
        std::optional<std::string> reason;
        std::vector<std::string> below;
    };
    At at(const std::string& path) const;

    // Whether `folder` is, or holds, a folder whose direct entries are kept by
    // name: such a folder is looked inside even when none is there yet.
    bool holdsNamedFolder(const std::string& folder) const;

    // Whether one name (a single component, at most NAME_MAX bytes) is so
    // named: `pattern` with fnmatch, letter case ignored. Allocates nothing,
    // so a measuring walk can ask it of every entry.
    static bool isSoNamed(const std::string& pattern, std::string_view name);

private:
    struct Name {
        std::string pattern;
        bool isAtAnyDepth = false;
        std::string reason;
    };
    // Whether a component of `rest` (the first only, unless the name is kept
    // at any depth) is so named.
    static bool namesAny(const Name& name, std::string_view rest);

    std::unordered_map<std::string, std::vector<Name>> byFolder_;
    NamedPathIndex namedFolders_;
};

} // namespace vexo
