#include "core/engine/guard/EngineGuard.h"

#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/engine/guard/ProtectedPathForms.h"
#include "core/platform/PathLookup.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unordered_set>

namespace vexo {

namespace {

// The candidate as given, without its last component, the way a file URL
// drops one: trailing "/" are not a component, and "/" has no parent but itself.
std::string parentText(const std::string& candidate)
{
    std::string text = candidate;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const auto slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return text.substr(0, slash);
}

// The real path of `path` when it is a literal location (its normalised text
// when it cannot be resolved); absent when a link leads elsewhere.
std::optional<std::string> literalRealPath(const std::string& path)
{
    const std::string normalised = EngineGuard::normalise(path);
    const auto real = realPath(path);
    if (!real)
        return normalised;
    std::string resolved = EngineGuard::normalise(*real);
    const std::string lowerResolved = pathtext::lowercased(resolved);
    // On Linux /var, /tmp and /etc are real folders, so the unexpanded form is
    // where such a path really is; on macOS the expanded form is.
    if (lowerResolved == pathtext::lowercased(normalised)
        || lowerResolved == pathtext::lowercased(EngineGuard::expandingSystemLinks(normalised)))
        return resolved;
    return std::nullopt;
}

} // namespace

std::string EngineGuard::Reason::text() const
{
    switch (kind) {
    case Kind::outsideTarget:
        return "Outside the location being cleaned (" + rootPath + ").";
    case Kind::protectedPath:
        return "This location is protected and the engine will not remove it.";
    case Kind::whitelisted:
        return "Listed in your protected paths.";
    case Kind::symbolicLink:
        return "Symbolic link; following it could delete something else.";
    case Kind::linkedAncestor:
        return "Its folder is a link to another location, so removing it could delete something elsewhere.";
    case Kind::doesNotExist:
        return "No longer exists.";
    }
    return {};
}

std::optional<std::string> EngineGuard::Decision::reason() const
{
    if (!refusal)
        return std::nullopt;
    return refusal->text();
}

EngineGuard::EngineGuard(
    const std::string& home, ProtectedPathList whitelist, std::vector<std::string> userFolders, const std::string& cacheHome)
    : home(normalise(realPath(home).value_or(home)))
    , userFolders_(std::move(userFolders))
{
    if (!cacheHome.empty() && cacheHome.front() == '/')
        cacheFolder_ = normalise(userCacheFolder(home, cacheHome));
    protectedFor_ = this->home;
    lowerProtected_ = lowerProtectedPaths();

    // Entries written under a home reached through a link would never match
    // candidates under its real path, so each also protects its real-home form.
    const std::string givenHome = normalise(home);
    if (givenHome != this->home) {
        const std::string lowerGivenHome = pathtext::lowercased(givenHome);
        std::unordered_set<std::string> listed(whitelist.paths.begin(), whitelist.paths.end());
        std::vector<std::string> rebased;
        for (const auto& entry : whitelist.paths) {
            const std::string lowerEntry = pathtext::lowercased(entry);
            if (lowerEntry != lowerGivenHome && !lowerEntry.starts_with(lowerGivenHome + "/"))
                continue;
            std::string moved = this->home + entry.substr(givenHome.size());
            if (listed.insert(moved).second)
                rebased.push_back(std::move(moved));
        }
        whitelist.paths.insert(whitelist.paths.end(), rebased.begin(), rebased.end());
    }
    // Candidates are judged in their real form, so entries are compared in
    // theirs too; the list keeps the user's text.
    std::vector<std::string> compared = whitelist.paths;
    for (std::string& real : ProtectedPathForms::realForms(whitelist.paths))
        compared.push_back(std::move(real));
    listed_ = std::make_shared<const ProtectedPathIndex>(compared);
    whitelist_ = std::make_shared<const ProtectedPathList>(std::move(whitelist));
}

const std::vector<std::string>& EngineGuard::protectedAbsolutePaths()
{
    static const std::vector<std::string> paths = {
        "/",
        "/System",
        "/Library",
        "/Applications",
        "/Applications/Utilities",
        "/Users",
        "/usr",
        "/bin",
        "/sbin",
        "/etc",
        "/var",
        "/private",
        "/opt",
        "/cores",
        "/dev",
        "/Volumes",
        "/Network",
        "/.vol",
        "/.fseventsd",
        // Linux counterparts
        "/boot",
        "/home",
        "/root",
        "/proc",
        "/sys",
        "/run",
        "/srv",
        "/mnt",
        "/media",
        "/lib",
        "/lib32",
        "/lib64",
        "/snap",
        // The temporary folders themselves, and the folder fsck puts found
        // files in when one is a file system of its own; their items may go.
        "/tmp",
        "/var/tmp",
        "/tmp/lost+found",
        "/var/tmp/lost+found",
    };
    return paths;
}

const std::vector<std::string>& EngineGuard::protectedHomePaths()
{
    static const std::vector<std::string> paths = {
        "",
        "Desktop",
        "Documents",
        "Downloads",
        "Movies",
        "Music",
        "Pictures",
        "Public",
        "Applications",
        "Library",
        "Library/Application Support",
        "Library/Application Scripts",
        "Library/Accounts",
        "Library/Calendars",
        "Library/Contacts",
        "Library/Containers",
        "Library/Group Containers",
        "Library/Keychains",
        "Library/Mail",
        "Library/Messages",
        "Library/Logs/VexoCleaner", // the program's own operation logs
        "Library/Mobile Documents",
        "Library/Photos",
        "Library/Preferences",
        "Library/Safari",
        "Library/Shortcuts",
        "Library/Spelling",
        "Library/Weather",
        // Linux counterparts
        ".ssh",
        ".gnupg",
        ".config",
        ".local",
        ".local/share",
        // The desktop's user folders under their default names; their
        // localized names come with each guard.
        "Templates",
        "Videos",
        // The cache folder's items may go, never the folder.
        ".cache",
        // The program's own files: history and protected paths, operation logs.
        ".local/share/VexoCleaner",
        ".local/state/VexoCleaner/logs",
    };
    return paths;
}

const std::vector<std::pair<std::string, std::string>>& EngineGuard::systemLinks()
{
    static const std::vector<std::pair<std::string, std::string>> links = {
        { "/var", "/private/var" },
        { "/tmp", "/private/tmp" },
        { "/etc", "/private/etc" },
    };
    return links;
}

namespace {

// Already in the engine's form: absolute, no empty, "." or ".." component, no
// trailing "/". Most paths are, and then need no taking apart.
bool isNormalised(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return false;
    if (path.size() == 1)
        return true;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string EngineGuard::normalise(std::string_view path)
{
    if (isNormalised(path))
        return std::string(path);
    std::vector<std::string_view> stack;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == ".") {
            // skipped
        } else if (component == "..") {
            if (!stack.empty())
                stack.pop_back();
        } else {
            stack.push_back(component);
        }
        start = end + 1;
    }
    if (stack.empty())
        return "/";
    std::string result;
    for (const auto component : stack) {
        result += '/';
        result += component;
    }
    return result;
}

std::string EngineGuard::expandingSystemLinks(std::string_view path)
{
    for (const auto& [link, target] : systemLinks()) {
        if (path == link)
            return target;
        if (path.size() > link.size() && path.starts_with(link) && path[link.size()] == '/')
            return target + std::string(path.substr(link.size()));
    }
    return std::string(path);
}

bool EngineGuard::isLiteralLocation(const std::string& path)
{
    return literalRealPath(path).has_value();
}

std::set<std::string> EngineGuard::protectedPaths() const
{
    std::set<std::string> paths;
    for (const auto& path : protectedAbsolutePaths())
        paths.insert(expandingSystemLinks(normalise(path)));
    for (const auto& relative : protectedHomePaths())
        paths.insert(expandingSystemLinks(normalise(home + "/" + relative)));
    for (const auto& folder : userFolders_)
        paths.insert(expandingSystemLinks(normalise(folder)));
    if (!cacheFolder_.empty())
        paths.insert(expandingSystemLinks(cacheFolder_));
    return paths;
}

std::vector<std::string> EngineGuard::lowerProtectedPaths() const
{
    std::vector<std::string> lowered;
    for (const auto& path : protectedPaths())
        lowered.push_back(pathtext::lowercased(path));
    return lowered;
}

EngineGuard& EngineGuard::protectingOwnFolders(const std::vector<std::string>& folders)
{
    std::vector<std::string> written;
    for (const std::string& folder : folders) {
        if (!folder.empty() && folder.front() == '/')
            written.push_back(normalise(folder));
    }
    std::vector<std::string> compared = written;
    for (std::string& real : ProtectedPathForms::realForms(written))
        compared.push_back(std::move(real));
    for (std::string& folder : compared)
        folder = pathtext::lowercased(expandingSystemLinks(folder));
    ownFolders_ = std::make_shared<const std::vector<std::string>>(std::move(compared));
    return *this;
}

EngineGuard::LinkItems EngineGuard::linkItemsFor(std::string_view targetID)
{
    return targetID == "trash" ? LinkItems::takenThemselves : LinkItems::refused;
}

EngineGuard::Decision EngineGuard::decide(
    const std::string& candidate, const std::string& within, LinkItems links) const
{
    return examine(candidate, within, links).decision;
}

EngineGuard::Examination EngineGuard::examine(
    const std::string& candidate, const std::string& within, LinkItems links) const
{
    const auto refused = [](Reason reason) { return Examination { Decision::refused(std::move(reason)), {} }; };
    const std::string candidatePath = expandingSystemLinks(normalise(candidate));
    const std::string rootPath = expandingSystemLinks(normalise(within));

    // Every check below reads the link's own path, never where it leads, and
    // removal unlinks it; deeper down a link stays part of its folder's item.
    if (isSymbolicLink(candidate)
        && (links != LinkItems::takenThemselves || expandingSystemLinks(normalise(parentText(candidate))) != rootPath))
        return refused(Reason::symbolicLink());

    std::optional<std::string> realFolder = literalRealPath(parentText(candidate));
    if (!realFolder)
        return refused(Reason::linkedAncestor());

    const std::string lowerCandidate = pathtext::lowercased(candidatePath);
    if (!pathtext::isSameOrInside(lowerCandidate, pathtext::lowercased(rootPath)))
        return refused(Reason::outsideTarget(rootPath));

    // A home changed after construction gets its table built afresh.
    const std::vector<std::string> rebuilt
        = home == protectedFor_ ? std::vector<std::string> {} : lowerProtectedPaths();
    for (const auto& path : home == protectedFor_ ? lowerProtected_ : rebuilt) {
        if (pathtext::isSameOrInside(path, lowerCandidate))
            return refused(Reason::protectedPath());
    }

    if (ownFolders_) {
        for (const auto& folder : *ownFolders_) {
            if (pathtext::isSameOrInside(folder, lowerCandidate) || pathtext::isSameOrInside(lowerCandidate, folder))
                return refused(Reason::protectedPath());
        }
    }

    // The candidate is listed or inside a listed folder, or holds a listed path.
    // Already link-expanded, its lower-cased form is its comparable one.
    if (!listed_->isEmpty() && (listed_->covers(lowerCandidate) || listed_->holdsListedPathBelow(lowerCandidate)))
        return refused(Reason::whitelisted());
    return { Decision::allowed(), std::move(*realFolder) };
}

} // namespace vexo
