#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::PrivilegedRemoval {

// The exit statuses of the administrator helper besides 0.
inline constexpr int listUnreadableStatus = 71;
inline constexpr int listChangedStatus = 72;
inline constexpr int usageStatus = 64;
// The standard output was closed (the program that started the helper is
// gone), so the helper stopped before the next item.
inline constexpr int outputClosedStatus = 74;

// What the administrator helper does as root, over the list file at
// `listPath`: the file (no link followed) must have the SHA-256 digest
// `expectedDigest`, or nothing is removed (listChangedStatus); a file that
// cannot be read gives listUnreadableStatus. Then each line, in order, with
// the same rules as the program's removal of a user's items, checked again
// right before the item:
// - an empty line is passed over; a line that is not a direct child of one of
//   `roots` (isPermitted) is left alone: "skip", TAB, the line;
// - an item that is or holds a mount point (a bind mount of the same file
//   system or a tmpfs included) is left alone whole, and so is one whose
//   folder is reached through a link; the walk never enters a mount point
//   that appears meanwhile, nor follows a link (RemoveTree.h);
// - a line only a file pattern permits (a downloaded package) goes only while
//   the helper holds the package manager's own lock (PackageManagerLocks.h),
//   and only a regular file whose folder is reached without a link; a line
//   where no regular file stands is "skip";
// - an item that is gone afterwards: "ok", TAB, the line; one that is still
//   there: "why", TAB, the reason for the user, then "fail", TAB, the line.
// `print` takes each line with its line feed, as soon as it is known, and
// answers false once nobody reads them any more: nothing more is removed
// (the program could not learn of it), the locks are given up, and the
// status is outputClosedStatus.
int removeListedItems(const std::string& listPath, std::string_view expectedDigest,
    const std::vector<std::string>& roots, const std::function<bool(const std::string&)>& print);

} // namespace vexo::PrivilegedRemoval
