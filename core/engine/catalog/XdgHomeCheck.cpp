#include "core/engine/catalog/XdgHomeCheck.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/MountPoints.h"
#include "core/platform/PathLookup.h"
#include "core/platform/TrashLocation.h"
#include "core/platform/TreeWalk.h"
#include "core/platform/TrustedFile.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vexo {

namespace {

// A Trash holds one .trashinfo file per item; a listing this long is not
// finished, and what was read decides.
constexpr std::size_t trashInfoNamesLooked = 10000;

// The forms a folder is compared in: as written and with its links resolved,
// each normalised, with the system links expanded as the guard expands them,
// and lower-cased as the guard compares.
std::vector<std::string> comparedForms(const std::string& path)
{
    std::vector<std::string> forms;
    for (const std::string& form : { EngineGuard::normalise(path), EngineGuard::normalise(resolvedLocation(path)) }) {
        std::string compared = pathtext::lowercased(EngineGuard::expandingSystemLinks(form));
        if (std::find(forms.begin(), forms.end(), compared) == forms.end())
            forms.push_back(std::move(compared));
    }
    return forms;
}

std::vector<std::string> comparedForms(const std::vector<std::string>& paths)
{
    std::vector<std::string> forms;
    for (const std::string& path : paths) {
        for (std::string& form : comparedForms(path))
            forms.push_back(std::move(form));
    }
    return forms;
}

bool isOrHolds(const std::vector<std::string>& candidate, const std::vector<std::string>& folders)
{
    for (const std::string& form : candidate) {
        for (const std::string& folder : folders) {
            if (pathtext::isSameOrInside(folder, form))
                return true;
        }
    }
    return false;
}

bool isOrHoldsOrInside(const std::vector<std::string>& candidate, const std::vector<std::string>& folders)
{
    for (const std::string& form : candidate) {
        for (const std::string& folder : folders) {
            if (pathtext::isSameOrInside(folder, form) || pathtext::isSameOrInside(form, folder))
                return true;
        }
    }
    return false;
}

struct Places {
    std::vector<std::string> home;
    std::vector<std::string> userFolders;
    std::vector<std::string> protectedPaths;
    std::vector<std::string> insideRefused; // ~/.ssh, ~/.gnupg
    std::vector<std::string> otherGivenBases;
};

// Why the value cannot be the folder whose default is `ownDefault`, other
// than that default itself; absent when it can be.
std::optional<std::string> refusal(const std::string& value, const std::string& ownDefault,
    const std::vector<std::string>& defaults, const Places& places)
{
    const std::vector<std::string> candidate = comparedForms(value);
    if (isOrHolds(candidate, places.home))
        return "it is your home folder or holds it";
    if (isOrHoldsOrInside(candidate, places.userFolders))
        return "it is one of your own folders (Documents, Downloads, ...), holds one or lies inside one";
    std::vector<std::string> otherDefaults;
    for (const std::string& folder : defaults) {
        if (folder != ownDefault)
            otherDefaults.push_back(folder);
    }
    if (isOrHoldsOrInside(candidate, comparedForms(otherDefaults))
        || isOrHoldsOrInside(candidate, places.otherGivenBases))
        return "it is another of your settings, data, state or cache folders, holds one or lies inside one";
    if (isOrHolds(candidate, places.protectedPaths) || isOrHoldsOrInside(candidate, places.insideRefused))
        return "it is a folder the cleaner protects or holds one";
    return std::nullopt;
}

// Whether the value leads where its default does, now: only the real places
// are compared, exactly, so neither a written form (~/.cache/link/..) nor a
// letter case (~/.Cache, a link elsewhere) passes for the default. Such a
// value is taken as the default itself, so nothing is resolved through it
// later.
bool leadsToDefault(const std::string& value, const std::string& ownDefault)
{
    return EngineGuard::normalise(resolvedLocation(value)) == EngineGuard::normalise(resolvedLocation(ownDefault));
}

std::string realPlace(const std::string& folder)
{
    return EngineGuard::normalise(resolvedLocation(folder));
}

bool isAny(const std::string& real, const std::vector<std::string>& folders)
{
    return std::any_of(
        folders.begin(), folders.end(), [&real](const std::string& folder) { return real == realPlace(folder); });
}

bool isStrictlyInsideAny(const std::string& real, const std::vector<std::string>& folders)
{
    return std::any_of(folders.begin(), folders.end(), [&real](const std::string& folder) {
        const std::string resolved = realPlace(folder);
        return real != resolved && pathtext::isSameOrInside(real, resolved);
    });
}

// Why a cache folder other than ~/.cache, trusted and really at `real`, is
// not taken for one; absent when it is.
std::optional<std::string> movedCacheRefusal(const std::string& real, const CacheFolderPlaces& places)
{
    const std::optional<MountOfPath> mount = mountOf(real, places.systemRoot);
    if (!mount)
        return "the disk it is on cannot be told from the system's mount table";
    if (mount->isRemovable || isStrictlyInsideAny(real, places.removableMediaFolders))
        return "it is on removable media";
    // What lies there belongs to the running session and to every program,
    // whatever the file system: only a folder of its own inside is a cache.
    if (isAny(real, places.runtimeFolders))
        return "it is the session's runtime folder, where running programs keep their sockets and state";
    if (isAny(real, places.temporaryFolders))
        return "it is a temporary folder all programs share, not a folder of its own inside it";
    const std::string name = pathtext::lowercased(real.substr(real.rfind('/') + 1));
    const bool saysCache = name.ends_with("cache") || name.ends_with("caches");
    if (saysCache)
        return std::nullopt;
    // A memory file system mounted for the cache alone says so by its name;
    // any other is some program's shared ground.
    if (mount->fileSystem == "tmpfs" && mount->mountPath == real)
        return "it is a whole memory file system (tmpfs), and its name does not say it is a cache";
    if (mount->fileSystem != "tmpfs" && !isStrictlyInsideAny(real, places.temporaryFolders))
        return "its name does not say it is a cache, and it is not in a temporary folder";
    return std::nullopt;
}

// Whether `value` stands for ~/.cache (`cacheDefault`, under the real home).
// With ~/.cache a link, its real place is not the default's: a value naming
// that place is judged as any other, and only ~/.cache written out is the
// default.
bool namesDefaultCache(const std::string& value, const std::string& home, const std::string& cacheDefault)
{
    if (!isSymbolicLink(cacheDefault))
        return leadsToDefault(value, cacheDefault);
    const std::string written = EngineGuard::normalise(value);
    return written == cacheDefault || written == EngineGuard::normalise(home + "/.cache");
}

// Why ~/.cache (`folder`, under the real home) is not cleaned; absent when it
// is, or when it is not there. It is cleaned only as the real folder itself:
// through a link, or where someone else could swap it for one, a cleanup
// could empty anything.
std::optional<std::string> defaultCacheRefusal(const std::string& folder, uid_t owner)
{
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return folder + " cannot be looked at";
        // Whoever may make it may make it a link.
        TrustedFolder home = trustedFolder(folder.substr(0, folder.rfind('/')), owner);
        return home.path ? std::nullopt : std::optional(std::move(home.problem));
    }
    if (S_ISLNK(info.st_mode))
        return "it is a link to " + realPlace(folder) + ", and nothing is cleaned through a link";
    TrustedFolder trusted = trustedFolder(folder, owner);
    return trusted.path ? std::nullopt : std::optional(std::move(trusted.problem));
}

bool isOwnRealFolder(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

bool isDesktopTrash(const std::string& trash)
{
    if (!isOwnRealFolder(trash) || !isOwnRealFolder(trash + "/files") || !isOwnRealFolder(trash + "/info"))
        return false;
    const FolderListing info = listFolder(trash + "/info", trashInfoNamesLooked);
    if (info.error != 0 && info.names.empty())
        return false;
    for (const std::string& name : info.names) {
        if (!name.ends_with(".trashinfo"))
            return false;
    }
    // The desktop writes an item's .trashinfo before it moves the item in, so
    // every item has one; a folder of the user's with files/ and an empty
    // info/ does not. One too large to look through is not taken either.
    const FolderListing files = listFolder(trash + "/files", trashInfoNamesLooked);
    if (files.error != 0 || files.names.size() >= trashInfoNamesLooked)
        return false;
    const std::set<std::string> described(info.names.begin(), info.names.end());
    return std::all_of(files.names.begin(), files.names.end(),
        [&described](const std::string& name) { return described.contains(name + ".trashinfo"); });
}

XdgHomeCheck checkedXdgHomes(const std::string& home, const XdgHomes& given,
    const std::vector<std::string>& userFolders, const std::vector<std::string>& otherBases,
    const CacheFolderPlaces& cachePlaces)
{
    const std::string realHome = EngineGuard::normalise(resolvedHome(home));
    const std::string cacheDefault = realHome + "/.cache";
    const std::string dataDefault = realHome + "/.local/share";
    const std::vector<std::string> defaults
        = { realHome + "/.config", dataDefault, realHome + "/.local/state", cacheDefault };

    Places places;
    places.home = comparedForms(realHome);
    places.userFolders = comparedForms(userFolders);
    for (const std::string& path : EngineGuard(realHome, {}, userFolders).protectedPaths())
        places.protectedPaths.push_back(pathtext::lowercased(path));
    // Keys, and the programs and libraries the user installed for themselves.
    places.insideRefused = comparedForms(std::vector<std::string> {
        realHome + "/.ssh", realHome + "/.gnupg", realHome + "/.local/bin", realHome + "/.local/lib" });

    // The other variables' values, `sibling` the other one of the two checked here.
    const auto givenBases = [&](const std::string& sibling) {
        std::vector<std::string> bases;
        for (const std::string& base : otherBases) {
            if (base.starts_with('/'))
                bases.push_back(base);
        }
        if (sibling.starts_with('/'))
            bases.push_back(sibling);
        return comparedForms(bases);
    };

    // Where the value really leads, when nobody else can change that, and
    // why it cannot be the folder whose default is `ownDefault`, if so.
    const auto judged = [&](const std::string& value, const std::string& ownDefault, const std::string& sibling) {
        places.otherGivenBases = givenBases(sibling);
        TrustedFolder trusted = trustedFolder(value, cachePlaces.owner);
        std::optional<std::string> why = trusted.path ? std::nullopt : std::optional(trusted.problem);
        if (!why)
            why = refusal(value, ownDefault, defaults, places);
        return std::pair { std::move(trusted), std::move(why) };
    };

    XdgHomeCheck checked;
    std::optional<std::string> cacheProblem;
    if (given.cacheHome.starts_with('/') && !namesDefaultCache(given.cacheHome, home, cacheDefault)) {
        auto [trusted, why] = judged(given.cacheHome, cacheDefault, given.dataHome);
        if (!why)
            why = movedCacheRefusal(*trusted.path, cachePlaces);
        if (why)
            cacheProblem = "XDG_CACHE_HOME (" + given.cacheHome + ") is not used as the cache folder: " + *why + ".";
        else
            checked.homes.cacheHome = *trusted.path;
    }
    if (checked.homes.cacheHome.empty()) {
        const std::optional<std::string> why = defaultCacheRefusal(cacheDefault, cachePlaces.owner);
        if (cacheProblem)
            checked.problems.push_back(*cacheProblem + (why ? "" : " " + cacheDefault + " is cleaned instead."));
        if (why) {
            checked.homes.isCacheFolderLeftAlone = true;
            checked.problems.push_back(cacheDefault + " is not cleaned: " + *why + ".");
        }
    }
    if (given.dataHome.starts_with('/') && !leadsToDefault(given.dataHome, dataDefault)) {
        const auto [trusted, why] = judged(given.dataHome, dataDefault, given.cacheHome);
        // Only a Trash inside the home is taken for the desktop's; one under
        // / or /tmp could be anyone's.
        const bool isInHome = trusted.path && pathtext::isSameOrInside(*trusted.path, realHome);
        if (!why || (isInHome && isDesktopTrash(freedesktopTrashFolder(realHome, *trusted.path))))
            checked.homes.dataHome = *trusted.path;
        else
            checked.problems.push_back("XDG_DATA_HOME (" + given.dataHome + ") is not used for the Trash: " + *why
                + ". The Trash in " + dataDefault + "/Trash is emptied instead.");
    }
    return checked;
}

} // namespace vexo
