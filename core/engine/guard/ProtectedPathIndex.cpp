#include "core/engine/guard/ProtectedPathIndex.h"

#include "core/engine/guard/EngineGuard.h"
#include <algorithm>

namespace vexo {

namespace {

// Appends the comparable form of `path` to `text`.
void appendComparable(std::string& text, std::string_view path)
{
    const std::size_t start = text.size();
    std::string_view rest = path;
    for (const auto& [link, target] : EngineGuard::systemLinks()) {
        if (path == link || (path.size() > link.size() && path.starts_with(link) && path[link.size()] == '/')) {
            text += target;
            rest = path.substr(link.size());
            break;
        }
    }
    text += rest;
    for (std::size_t index = start; index < text.size(); ++index) {
        char& c = text[index];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

} // namespace

ProtectedPathIndex::ProtectedPathIndex(const std::vector<std::string>& paths)
{
    std::size_t longest = 0;
    for (const auto& [link, target] : EngineGuard::systemLinks())
        longest = std::max(longest, target.size() - link.size());
    std::size_t size = 0;
    for (const std::string& path : paths)
        size += path.size() + longest;
    text_.reserve(size); // never grows below, so the views stay valid
    std::vector<std::size_t> ends;
    ends.reserve(paths.size());
    for (const std::string& path : paths) {
        appendComparable(text_, path);
        ends.push_back(text_.size());
    }
    entries_.reserve(paths.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        entries_.emplace_back(text_.data() + start, end - start);
        start = end;
    }
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

std::string ProtectedPathIndex::comparable(std::string_view path)
{
    std::string text;
    appendComparable(text, path);
    return text;
}

bool ProtectedPathIndex::isListed(std::string_view entry) const
{
    return std::binary_search(entries_.begin(), entries_.end(), entry);
}

bool ProtectedPathIndex::covers(std::string_view path) const
{
    if (entries_.empty())
        return false;
    if (isListed(path))
        return true;
    // An entry covers the path when the path goes on below it with a "/": the
    // entry is the text before some "/" of the path (or, for an entry that
    // itself ends with "/", the text up to and with it).
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        if (isListed(path.substr(0, slash)) || isListed(path.substr(0, slash + 1)))
            return true;
    }
    return false;
}

bool ProtectedPathIndex::holdsListedPathBelow(std::string_view path) const
{
    std::string prefix(path);
    prefix += '/';
    // The first entry not before the prefix is the one that would start with it.
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(prefix));
    return first != entries_.end() && first->starts_with(prefix);
}

} // namespace vexo
