#pragma once

#include "core/engine/clean/NamedPathIndex.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexo {

// The names user data goes by in cache folders (an application's automatic
// saves, an editor's swap files), which cannot be listed in advance: a scan
// asks for every path it meets what these names say of it. Paths are in the
// scan's comparable form.
class KeptNameIndex {
public:
    // What so named (`pattern`, fnmatch, letter case ignored) lies directly in
    // `folder` is kept for `reason`.
    void add(const std::string& folder, std::string pattern, std::string reason);
    // Recovery data (EngineCatalog::isRecoveryDataName) anywhere below
    // `folder` is kept.
    void addRecoveryPlace(const std::string& folder);
    // Call once every name is added, before any lookup.
    void finish();

    // What the names say of a path: the reason when it, or a folder it lies
    // in, is so named; and whether recovery data below it is to be looked
    // out for.
    struct At {
        std::optional<std::string> reason;
        bool mayHoldRecoveryData = false;
    };
    At at(const std::string& path) const;

    // Whether `folder` is, or holds, a folder whose direct entries are kept by
    // name: such a folder is looked inside even when none is there yet.
    bool holdsNamedFolder(const std::string& folder) const;

private:
    struct Name {
        std::string pattern;
        std::string reason;
    };
    struct Folder {
        std::vector<Name> names;
        bool keepsRecoveryData = false;
    };

    std::unordered_map<std::string, Folder> byFolder_;
    NamedPathIndex namedFolders_;
};

} // namespace vexo
