#pragma once

#include "core/format/Hashing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace vexo {

struct EnginePlanItem;

// The protocol of the administrator step: which paths may be handed to it,
// the list file and its digest, the private working folder, and the helper
// that runs as the superuser (PrivilegedHelper.h). The application and the
// helper apply the same rule to every path, and both are built from the one
// list of roots.
namespace PrivilegedRemoval {

// Only direct children of these folders are ever removed with raised rights:
// the administrator targets' folders, the Mac's first, then Linux's. An entry
// holding "*" names files instead (fnmatch, a "*" within one component and
// never matching a leading "."): only a regular file it matches goes, never
// a folder or a link, and its folder stays. The administrator helper is built
// from the same list and carries it in its mark, so the program and the
// helper cannot disagree.
inline constexpr std::array<std::string_view, 15> permittedRootTexts = {
    "/Library/Caches",
    "/Library/Logs",
    "/Library/Logs/DiagnosticReports",
    "/Library/Developer/CoreSimulator/Caches",
    "/private/var/tmp",
    "/private/tmp",
    "/var/crash",
    "/var/lib/systemd/coredump",
    "/var/tmp",
    "/tmp",
    // The package managers' downloaded packages (EngineCatalog's FileItems).
    "/var/cache/apt/archives/*.deb",
    "/var/cache/apt/archives/partial/*",
    "/var/cache/dnf/*/packages/*.rpm",
    "/var/cache/libdnf5/*/packages/*.rpm",
    "/var/cache/pacman/pkg/*.pkg.tar*",
};
inline const std::vector<std::string> permittedRoots(permittedRootTexts.begin(), permittedRootTexts.end());

namespace detail {
inline constexpr std::string_view helperMarkHead = "vexo-cleaner remove-system-items, protocol 2, roots:";

constexpr std::size_t helperMarkSize()
{
    std::size_t size = helperMarkHead.size();
    for (std::string_view root : permittedRootTexts)
        size += 1 + root.size();
    return size;
}

constexpr std::array<char, helperMarkSize() + 1> makeHelperMark()
{
    std::array<char, helperMarkSize() + 1> mark {};
    std::size_t at = 0;
    for (char c : helperMarkHead)
        mark[at++] = c;
    for (std::string_view root : permittedRootTexts) {
        mark[at++] = ' ';
        for (char c : root)
            mark[at++] = c;
    }
    return mark;
}

inline constexpr std::array<char, helperMarkSize() + 1> helperMarkBytes = makeHelperMark();
} // namespace detail

// The administrator helper's mark: its protocol and its roots, one text the
// helper holds as it is (and prints for --version). The program runs a helper
// only when the file holds this mark, so a helper of another version or for
// other roots is never handed the list.
inline constexpr std::string_view helperMark(detail::helperMarkBytes.data(), detail::helperMarkSize());
// The mark as a file holds it, with the NUL that ends it: a mark for more
// roots does not hold this one.
inline constexpr std::string_view helperMarkInFile(detail::helperMarkBytes.data(), detail::helperMarkSize() + 1);

// The helper is a small program; a file much larger is not it.
inline constexpr std::size_t helperSizeLimit = 256u * 1024 * 1024;

// An entry of permittedRoots that names files, not a folder.
inline bool isFilePattern(std::string_view root)
{
    return root.find('*') != std::string_view::npos;
}

// One path handed to the administrator step, with the planned numbers that
// its outcome carries through.
struct Entry {
    std::string path;
    std::int64_t byteCount = 0;
    std::int64_t fileCount = 0;

    friend bool operator==(const Entry&, const Entry&) = default;
};

// What one run of the step did.
struct Result {
    std::vector<Entry> removed;
    std::vector<Entry> skipped; // refused before the step first, then those the helper left alone
    std::vector<Entry> failed;
    // Why the helper left a failed item in place, by path, where it said so
    // (a mount point inside it, a link on the way, a file in use).
    std::unordered_map<std::string, std::string> failureReasons;
    bool wasCancelled = false;
    bool timedOut = false;
    std::optional<std::string> message;
};

// The direct-child rule, on the text alone (no normalising, no links, letter
// case counts): the path begins with "/", holds no NUL and no line break the
// status lines could be split at (line feed, carriage return, vertical tab,
// form feed, NEL, U+2028, U+2029), and names one item directly inside one of
// `roots` (or is matched by one that names files; whether it is a regular
// file is for the step to check where the path is).
bool isPermitted(std::string_view path, const std::vector<std::string>& roots);
inline bool isPermitted(std::string_view path)
{
    return isPermitted(path, permittedRoots);
}

// The items whose path passes `isPermitted` over `roots`, in their order, as
// entries with their planned numbers; the others are dropped.
std::vector<Entry> entries(
    const std::vector<EnginePlanItem>& from, const std::vector<std::string>& roots = permittedRoots);

// Each path followed by exactly one line feed; the empty text for no paths.
std::string listBody(const std::vector<std::string>& paths);

// SHA-256 of the bytes of `text` as 64 lower-case hexadecimal characters;
// the empty text if the crypto library fails.
std::string digest(std::string_view text);

// The file at `path` is the administrator helper of this program (it holds
// helperMark()), and only root (or `owner`) can have changed it
// (readTrustedFile: owners, modes and access control lists of the file and of
// every folder above it). An installed helper is run only then.
bool isCurrentHelperFile(const std::string& path, uid_t owner = 0);

// The SHA-256 digest of the helper at `path` when it holds helperMark(),
// whoever may change it; empty otherwise. For the helper of a build folder,
// which root runs only from a copy that has this digest (helperCopyScript).
std::string helperFileDigest(const std::string& path);

// The /bin/sh script that runs a helper root cannot trust where it lies, as
// `sh -c <script> sh <helper> <helper digest> <list> <digest> [<argument>...]`:
// it copies the helper into a new folder only root can write, checks the
// copy's SHA-256 (coreutils' sha256sum) against the digest the program took,
// and runs the copy over the list; a copy that differs runs nothing (status 73).
std::string helperCopyScript();

// "VexoCleanerAdmin-" followed by a fresh upper-case UUID.
std::string newWorkingFolderName();

// Creates the private working folder at `path` with one exclusive mkdir
// (missing parents of it are created first), then checks that it is a real
// folder owned by this user with mode 0700. An existing path, a link or a
// failed check is an error: the folder is never reused. Returns the error's
// description, or nothing on success.
std::optional<std::string> makeWorkingFolder(const std::string& path);

// Name of the list file inside the working folder.
inline constexpr std::string_view listFileName = "paths.txt";

// Writes `body` to "paths.txt" in `folder` atomically (a temporary file in
// the folder, flushed to disk, then renamed over the target), with mode 0600.
// The folder itself must not be a link. Returns the error's description, or
// nothing on success.
std::optional<std::string> writeListFile(const std::string& folder, std::string_view body);

// Removes the working folder with everything in it, never following a link.
void removeWorkingFolder(const std::string& path);

} // namespace PrivilegedRemoval

} // namespace vexo

template <> struct std::hash<vexo::PrivilegedRemoval::Entry> {
    std::size_t operator()(const vexo::PrivilegedRemoval::Entry& entry) const noexcept
    {
        return vexo::hashValues(entry.path, entry.byteCount, entry.fileCount);
    }
};
