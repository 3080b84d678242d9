#include "core/engine/catalog/EnginePathPattern.h"

#include "core/engine/catalog/PrivacyProtected.h"
#include "core/platform/PathLookup.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>

namespace vexo::EnginePathPattern {
namespace {

// Collapses repeated "/" and drops a trailing one, so joins below never
// produce "//" or a trailing "/".
std::string trimmedBase(const std::string& base)
{
    std::string result;
    result.reserve(base.size());
    for (char c : base) {
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result += c;
    }
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string joined(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

// The pattern's components without empty or "." ones. A ".." would lead out of
// the base folder, so such a pattern denotes nothing.
std::optional<std::vector<std::string>> componentsOf(std::string_view pattern)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find('/', start);
        if (end == std::string_view::npos)
            end = pattern.size();
        std::string_view component = pattern.substr(start, end - start);
        if (component == "..")
            return std::nullopt;
        if (!component.empty() && component != ".")
            components.emplace_back(component);
        start = end + 1;
    }
    return components;
}

// A plain, non-recursive listing; nothing when the folder cannot be read in full.
std::optional<std::vector<std::string>> entryNames(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return std::nullopt;
    std::vector<std::string> names;
    bool failed = false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (entry == nullptr) {
            failed = errno != 0;
            break;
        }
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(directory);
    if (failed)
        return std::nullopt;
    return names;
}

void appendMatches(
    const std::string& folder, const std::string& component, int matchFlags, std::vector<std::string>& next)
{
    std::optional<std::vector<std::string>> names = entryNames(folder);
    if (!names)
        return;
    // Byte order: case-sensitive and independent of the locale.
    std::sort(names->begin(), names->end());
    for (const std::string& name : *names) {
        // The cheap tests come first so excluded names are never touched on disk.
        if (name.front() == '.')
            continue;
        if (::fnmatch(component.c_str(), name.c_str(), matchFlags) != 0)
            continue;
        if (containsPrivacyProtectedIdentifier(name))
            continue;
        std::string candidate = joined(folder, name);
        if (isRealFolder(candidate))
            next.push_back(std::move(candidate));
    }
}

// The real folders in `folder` named `component` in any letter case.
void appendNamesIgnoringCase(const std::string& folder, const std::string& component, std::vector<std::string>& next)
{
    std::optional<std::vector<std::string>> names = entryNames(folder);
    if (!names)
        return;
    std::sort(names->begin(), names->end());
    for (const std::string& name : *names) {
        if (name.size() != component.size() || ::strncasecmp(name.c_str(), component.c_str(), name.size()) != 0)
            continue;
        std::string candidate = joined(folder, name);
        if (isRealFolder(candidate))
            next.push_back(std::move(candidate));
    }
}

} // namespace

std::vector<std::string> expand(const std::string& pattern, const std::string& from, LetterCase letterCase)
{
    std::string_view relative = pattern;
    if (!relative.empty() && relative.front() == '/')
        relative.remove_prefix(1);

    const std::optional<std::vector<std::string>> components = componentsOf(relative);
    if (!components)
        return {};
    const std::string base = trimmedBase(from);

    if (relative.find('*') == std::string_view::npos) {
        // A literal location is the scanner's to check; nothing is read here.
        std::string path = base;
        for (const std::string& component : *components)
            path = joined(path, component);
        return { path };
    }

    std::vector<std::string> current { base };
    for (const std::string& component : *components) {
        std::vector<std::string> next;
        const bool isWildcard = component.find('*') != std::string::npos;
        for (const std::string& folder : current) {
            if (isWildcard) {
                appendMatches(folder, component, letterCase == LetterCase::ignored ? FNM_CASEFOLD : 0, next);
            } else if (letterCase == LetterCase::ignored) {
                appendNamesIgnoringCase(folder, component, next);
            } else {
                std::string candidate = joined(folder, component);
                if (isRealFolder(candidate))
                    next.push_back(std::move(candidate));
            }
        }
        if (next.empty())
            return {};
        current = std::move(next);
    }
    return current;
}

} // namespace vexo::EnginePathPattern
