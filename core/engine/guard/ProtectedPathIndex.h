#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The user's protected paths prepared once for many decisions: every entry
// link-expanded (EngineGuard::expandingSystemLinks) and lower-cased, then
// sorted, so that a decision costs a few lookups however long the list is.
// Read-only once built: any number of threads may ask at once.
class ProtectedPathIndex {
public:
    explicit ProtectedPathIndex(const std::vector<std::string>& paths);
    ProtectedPathIndex(const ProtectedPathIndex&) = delete; // its entries point into its own text
    ProtectedPathIndex& operator=(const ProtectedPathIndex&) = delete;

    // The form in which paths are compared: link-expanded, then lower-cased.
    static std::string comparable(std::string_view path);

    // Whether `path` (in comparable form) is listed or lies inside a listed folder.
    bool covers(std::string_view path) const;
    // Whether a listed path lies inside the folder `path` (in comparable form).
    bool holdsListedPathBelow(std::string_view path) const;

    bool isEmpty() const { return entries_.empty(); }

private:
    bool isListed(std::string_view entry) const;

    // Every entry's comparable form, one after the other, in one allocation
    // rather than one per entry.
    std::string text_;
    std::vector<std::string_view> entries_; // into text_: sorted, without repeats
};

} // namespace vexo
