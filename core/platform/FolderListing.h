#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vexo {

// One entry of a folder listing, as the listing itself describes it.
struct ListedEntry {
    std::string name;
    // Whether the entry is a symbolic link, when the listing says so without a
    // further look at the file; absent when the file system does not tell.
    std::optional<bool> isSymbolicLink;

    bool operator==(const ListedEntry&) const = default;
};

// The direct children of `folder` in the order the system lists them, hidden
// names included and "." and ".." left out, stopping after `limit` entries.
// A link at `folder` itself is followed, as a file manager's listing does.
// Absent when the folder cannot be listed (missing, not a folder, unreadable,
// or reading failed before `limit` entries were read).
std::optional<std::vector<ListedEntry>> listFolder(const std::string& folder, std::size_t limit);

} // namespace vexo
