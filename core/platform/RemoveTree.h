#pragma once

#include <string>
#include <system_error>

namespace vexo {

// Removes the item at `path` for good: a file, a symbolic link (the link
// itself) or a folder with everything in it.
//
// `path` is absolute and real: its folder is opened from "/" without
// following a link in any component (LiteralFolder), so a folder on the way
// swapped for a link fails with linkOnPathError() instead of removing
// something elsewhere. Below that the tree is walked by descriptor
// (openat with O_NOFOLLOW | O_DIRECTORY, unlinkat, AT_REMOVEDIR), never by
// building path strings, so a link inside the tree is removed as a link and
// what it points to is left alone. A mount point (another disk, or a bind
// mount of any folder, which keeps the device number; the item itself
// included) is never entered nor removed, and fails the removal with
// mountPointError() (MountPoints.h). A folder on another file system that is
// no mount point is not entered either; removing it fails with EBUSY. The walk
// is iterative and keeps a bounded number of descriptors open, so trees of any
// depth can go.
//
// Removal goes on past errors; the result is the first error met (an errno
// value in the generic category, or mountPointError()), or an empty code when
// the item is gone. A folder that is only partly removed is a failure. An
// entry inside the tree that disappears meanwhile is not an error; the item
// itself missing is (ENOENT). "/", a relative path and a last component "." or ".." are EINVAL.
std::error_code removeTree(const std::string& path);

} // namespace vexo
