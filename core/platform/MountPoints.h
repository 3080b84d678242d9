#pragma once

#include <string>
#include <system_error>

namespace vexo {

// The error for an item that is a mount point or holds one: what is mounted
// there (another disk, or a bind mount of a folder from anywhere) belongs
// elsewhere, so the item is left alone. Its message is the user's text.
std::error_code mountPointError();

// True when the system's mount table lists a mount point at `path` or below
// it. `path` is absolute and real, as the guard resolved it. The table is read
// afresh at each call. False when it cannot be read; the walks and the
// removal still never enter a mount point they meet (TreeWalk.h, RemoveTree.h).
bool holdsMountPoint(const std::string& path);

} // namespace vexo
