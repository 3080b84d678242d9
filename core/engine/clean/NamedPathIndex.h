#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo {

// Paths in comparable form, each with a name, looked up by where they lie
// relative to one path in logarithmic time: a scan asks this for every item
// of every root, and a home with thousands of sandboxed applications has
// thousands of such paths. Where several paths answer, the name of the one
// added first is given, as a search of the list in order would.
class NamedPathIndex {
public:
    void add(std::string path, std::string name);
    // Call once every path is added, before any lookup.
    void finish();

    // The name of a path that is `folder` itself or lies inside it.
    std::optional<std::string> sameOrInside(const std::string& folder) const;
    // The name of a path that is exactly `path`.
    std::optional<std::string> same(const std::string& path) const;
    // The name of a path that is `path` itself or a folder that holds it.
    std::optional<std::string> sameOrAbove(const std::string& path) const;

    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string path;
        std::string name;
        std::size_t order = 0;
    };
    // The entries whose path begins with `prefix`, as a range of indexes.
    std::pair<std::size_t, std::size_t> startingWith(const std::string& prefix) const;
    std::optional<std::size_t> firstOf(std::size_t begin, std::size_t end) const;

    std::vector<Entry> entries_; // sorted by path, then order, after finish()
};

} // namespace vexo
