#include "core/engine/admin/PrivilegedHelper.h"

#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/platform/MountPoints.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/RemoveTree.h"
#include "core/platform/Sha256.h"

#include <cerrno>
#include <optional>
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

// Why the file is still there, or nothing when it is gone. unlink never
// removes a folder, and a link in its place would go as a link only.
std::optional<std::string> removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
        return std::nullopt;
    const std::error_code error(errno, std::generic_category());
    if (isGone(path))
        return std::nullopt;
    return EngineCleaner::describe(error);
}

} // namespace

int removeListedItems(const std::string& listPath, std::string_view expectedDigest,
    const std::vector<std::string>& roots, const std::function<void(const std::string&)>& print)
{
    const std::optional<std::string> body = readRegularFile(listPath, listSizeLimit, LinkAtPath::refused).bytes;
    if (!body)
        return listUnreadableStatus;
    if (expectedDigest.empty() || sha256Hex(*body) != expectedDigest)
        return listChangedStatus;

    const std::vector<std::string> folders = folderRoots(roots);
    std::size_t start = 0;
    while (start < body->size()) {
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
        if (!permitted || (fileOnly && !isRealFile(line))) {
            print("skip\t" + line + "\n");
            continue;
        }
        if (const std::optional<std::string> reason = fileOnly ? removeFile(line) : removeItem(line)) {
            // The reason is one line of our own words: no TAB, no line break.
            print("why\t" + *reason + "\n");
            print("fail\t" + line + "\n");
        } else {
            print("ok\t" + line + "\n");
        }
    }
    return 0;
}

} // namespace vexo::PrivilegedRemoval
