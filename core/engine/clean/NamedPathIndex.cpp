#include "core/engine/clean/NamedPathIndex.h"

#include <algorithm>

namespace vexo {

void NamedPathIndex::add(std::string path, std::string name)
{
    const std::size_t order = entries_.size();
    entries_.push_back({ std::move(path), std::move(name), order });
}

void NamedPathIndex::finish()
{
    std::sort(entries_.begin(), entries_.end(),
        [](const Entry& a, const Entry& b) { return a.path != b.path ? a.path < b.path : a.order < b.order; });
}

std::pair<std::size_t, std::size_t> NamedPathIndex::startingWith(const std::string& prefix) const
{
    const auto begin = std::lower_bound(entries_.begin(), entries_.end(), prefix,
        [](const Entry& entry, const std::string& text) { return entry.path < text; });
    // Paths that begin with the prefix sort together right after it.
    const auto end = std::partition_point(
        begin, entries_.end(), [&prefix](const Entry& entry) { return entry.path.starts_with(prefix); });
    return { static_cast<std::size_t>(begin - entries_.begin()), static_cast<std::size_t>(end - entries_.begin()) };
}

std::optional<std::size_t> NamedPathIndex::firstOf(std::size_t begin, std::size_t end) const
{
    std::optional<std::size_t> first;
    for (std::size_t k = begin; k < end; ++k) {
        if (!first || entries_[k].order < entries_[*first].order)
            first = k;
    }
    return first;
}

std::optional<std::string> NamedPathIndex::same(const std::string& path) const
{
    const auto [begin, end] = startingWith(path);
    // The first entries of the range are the equal ones, in the order added.
    if (begin < end && entries_[begin].path == path)
        return entries_[begin].name;
    return std::nullopt;
}

std::optional<std::string> NamedPathIndex::sameOrInside(const std::string& folder) const
{
    // "/" (or any folder written with its final "/") holds what begins with it.
    const bool endsInSlash = folder.empty() || folder.back() == '/';
    std::optional<std::size_t> best;
    const auto consider = [&](std::optional<std::size_t> candidate) {
        if (candidate && (!best || entries_[*candidate].order < entries_[*best].order))
            best = candidate;
    };
    if (endsInSlash) {
        const auto [begin, end] = startingWith(folder);
        consider(firstOf(begin, end));
    } else {
        // The equal paths come first among those that begin with the folder's
        // name, the first added first.
        const auto [begin, end] = startingWith(folder);
        if (begin < end && entries_[begin].path == folder)
            consider(begin);
        const auto [insideBegin, insideEnd] = startingWith(folder + "/");
        consider(firstOf(insideBegin, insideEnd));
    }
    if (!best)
        return std::nullopt;
    return entries_[*best].name;
}

std::optional<std::string> NamedPathIndex::sameOrAbove(const std::string& path) const
{
    // `path` itself and each folder above it ("/a/b/c": "/a/b/c", "/a/b", "/a", "/").
    std::optional<std::size_t> best;
    const auto consider = [&](const std::string& candidate) {
        const auto [begin, end] = startingWith(candidate);
        if (begin < end && entries_[begin].path == candidate
            && (!best || entries_[begin].order < entries_[*best].order))
            best = begin;
    };
    consider(path);
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        consider(path.substr(0, slash));
        consider(path.substr(0, slash + 1));
    }
    if (path.starts_with('/'))
        consider("/");
    if (!best)
        return std::nullopt;
    return entries_[*best].name;
}

} // namespace vexo
