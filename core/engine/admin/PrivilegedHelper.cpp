#include "core/engine/admin/PrivilegedHelper.h"

#include "core/engine/admin/PackageManagerLocks.h"
#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/platform/LiteralFolder.h"
#include "core/platform/MountPoints.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/RemoveTree.h"
#include "core/platform/Sha256.h"

#include <cerrno>
#include <fcntl.h>
#include <fnmatch.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo::PrivilegedRemoval {

namespace {

// Far more than any list of items a scan finds.
constexpr std::size_t listSizeLimit = 64u * 1024 * 1024;

// Why the item is still there, or nothing when it is gone.
std::optional<std::string> removeItem(const std::string& path)
{
    // Checked on the mount table right before the item, as the program does
    // for a user's items: what is mounted inside belongs elsewhere, so the
    // item is left whole rather than emptied around it. The walk below checks
    // every folder it opens again, for a mount made after this look.
    std::error_code error = holdsMountPoint(path) ? mountPointError() : removeTree(path);
    if (!error || isGone(path))
        return std::nullopt;
    return EngineCleaner::describe(error);
}

// The roots that name folders, not files.
std::vector<std::string> folderRoots(const std::vector<std::string>& roots)
{
    std::vector<std::string> folders;
    for (const std::string& root : roots) {
        if (!isFilePattern(root))
            folders.push_back(root);
    }
    return folders;
}

// The file pattern among `roots` that permits `path`, if any.
const std::string* patternFor(const std::string& path, const std::vector<std::string>& roots)
{
    for (const std::string& root : roots) {
        if (isFilePattern(root) && ::fnmatch(root.c_str(), path.c_str(), FNM_PATHNAME | FNM_PERIOD) == 0)
            return &root;
    }
    return nullptr;
}

// What became of a file a pattern names.
struct FileRemoval {
    bool isFile = true; // false: no regular file stands there, and nothing was done
    std::optional<std::string> reason; // why it is still there
};

// Removes the regular file at `path` through its folder, opened from "/"
// without following a link on the way (a folder swapped for a link refuses,
// as for a folder root); a folder, a link or anything else is not touched.
FileRemoval removeFile(const std::string& path)
{
    const ItemLocation location = ItemLocation::of(path);
    if (!location.isValid())
        return { false, std::nullopt };
    const LiteralFolder folder = LiteralFolder::open(location.folder);
    if (!folder.isOpen()) {
        const std::error_code error = folder.error();
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            return { false, std::nullopt };
        return { true, EngineCleaner::describe(error) };
    }
    struct stat info { };
    if (::fstatat(folder.fd(), location.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return { false, std::nullopt };
    if (::unlinkat(folder.fd(), location.name.c_str(), 0) == 0 || errno == ENOENT)
        return {};
    return { true, EngineCleaner::describe(std::error_code(errno, std::generic_category())) };
}

} // namespace

int removeListedItems(const std::string& listPath, std::string_view expectedDigest,
    const std::vector<std::string>& roots, const std::function<bool(const std::string&)>& print)
{
    const std::optional<std::string> body = readRegularFile(listPath, listSizeLimit, LinkAtPath::refused).bytes;
    if (!body)
        return listUnreadableStatus;
    if (expectedDigest.empty() || sha256Hex(*body) != expectedDigest)
        return listChangedStatus;

    const std::vector<std::string> folders = folderRoots(roots);
    // Held until every line is done.
    PackageManagerLocks locks;
    bool isHeard = true;
    auto say = [&](const std::string& text) { isHeard = isHeard && print(text); };
    std::size_t start = 0;
    while (isHeard && start < body->size()) {
        std::size_t end = body->find('\n', start);
        if (end == std::string::npos)
            end = body->size();
        const std::string line = body->substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        // A line that only a file pattern permits (a downloaded package): a
        // regular file goes, never a folder or a link, and its folder stays.
        const bool permitted = isPermitted(line, roots);
        const bool fileOnly = permitted && !isPermitted(line, folders);
        std::optional<std::string> reason;
        if (fileOnly) {
            // Only while the package manager that downloaded it is not at work.
            const std::string* pattern = patternFor(line, roots);
            reason = pattern != nullptr ? locks.refusal(*pattern) : std::nullopt;
            if (!reason) {
                const FileRemoval removal = removeFile(line);
                if (!removal.isFile) {
                    say("skip\t" + line + "\n");
                    continue;
                }
                reason = removal.reason;
            }
        } else if (!permitted) {
            say("skip\t" + line + "\n");
            continue;
        } else {
            reason = removeItem(line);
        }
        if (reason) {
            // The reason is one line of our own words: no TAB, no line break.
            say("why\t" + *reason + "\n");
            say("fail\t" + line + "\n");
        } else {
            say("ok\t" + line + "\n");
        }
    }
    return isHeard ? 0 : outputClosedStatus;
}

} // namespace vexo::PrivilegedRemoval
