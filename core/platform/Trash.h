#pragma once

#include <chrono>
#include <string>
#include <system_error>

namespace vexo {

// Moves the item at `path` into the home Trash at `trashFolder` (the folder
// holding files/ and info/, see freedesktopTrashFolder in TrashLocation.h),
// the freedesktop way: a unique name is reserved by creating
// info/<name>.trashinfo exclusively (the percent-encoded original path and
// `deletedAt` in local time as YYYY-MM-DDThh:mm:ss), then the item is renamed
// to files/<name>. If the move fails the info file is removed again.
//
// Only rename is used: an item on another file system fails with EXDEV and is
// never copied; an item that is a mount point fails with mountPointError()
// (MountPoints.h). One that holds a mount point would take it along: the
// caller checks for that first (holdsMountPoint). The Trash folders are created (mode 0700) when missing.
// Both paths are absolute and real: the item's folder and the Trash folders
// are opened from "/" without following a link in any component
// (LiteralFolder), so a folder on the way swapped for a link fails with
// linkOnPathError() and nothing is moved. Returns an empty code on success,
// else the error (generic category).
std::error_code moveToTrash(const std::string& path, const std::string& trashFolder,
    std::chrono::system_clock::time_point deletedAt);

// Removes info/<trashName>.trashinfo from the Trash at `trashFolder` (reached
// the same way), for an entry of files/ that was removed for good. A missing
// info file is fine.
std::error_code removeTrashInfo(const std::string& trashFolder, const std::string& trashName);

// The Path= value of a .trashinfo file: every byte outside the unreserved
// URI characters and "/" as %XX.
std::string trashInfoEncodedPath(const std::string& path);

} // namespace vexo
