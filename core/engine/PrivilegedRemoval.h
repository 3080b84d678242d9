#pragma once

#include "core/format/Hashing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vexo {

struct EnginePlanItem;

// The protocol of the administrator step: which paths may be handed to it,
// the list file and its digest, the private working folder, and the shell
// script that runs as the superuser. The application and the script apply the
// same rule to every path, and both are built from the one list of roots.
namespace PrivilegedRemoval {

// Only direct children of these folders are ever removed with raised rights:
// the administrator targets' folders, the Mac's first, then Linux's. An entry
// holding "*" names files instead (fnmatch, a "*" within one component and
// never matching a leading "."): only a regular file it matches goes, never
// a folder or a link, and its folder stays. The shell script is generated
// from this list, so the two cannot disagree.
inline const std::vector<std::string> permittedRoots = {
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
    std::vector<Entry> skipped; // refused before the step first, then those the script left alone
    std::vector<Entry> failed;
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

// The script run under /bin/sh as `sh -c <script> sh <list> <digest>`. It
// checks the list against the digest (status 72 when they differ, 71 when the
// list cannot be read), applies the direct-child rule over `roots` to every
// line again, and prints "ok", "skip" or "fail", a TAB and the path for each.
// Its first line names /bin/sh, so the same text installed as an executable
// file runs the same way as `<file> <list> <digest>`.
std::string shellScript(const std::vector<std::string>& roots = permittedRoots);

// The file at `path` is the script for `roots`, byte for byte, and only root
// (or `owner`) can have changed it (readTrustedFile). An installed copy is run
// only then; any difference, however small, means it is not ours.
bool isCurrentScriptFile(const std::string& path, const std::vector<std::string>& roots, uid_t owner = 0);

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
