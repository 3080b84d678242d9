#pragma once

#include <optional>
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

// The mount a path lies on: the last mount of the system's table whose
// mount point is the path or holds it.
struct MountOfPath {
    std::string mountPath;
    std::string fileSystem; // "ext4", "tmpfs", ...
    // The disk behind it says it is removable (a USB stick, a card), or it
    // is attached over USB.
    bool isRemovable = false;
};

// `path` is absolute and real. The table is <systemRoot>/proc/self/mountinfo
// and the disks are looked up in <systemRoot>/sys/dev/block, so tests give a
// fixture root; "/" for the system. Absent when the table cannot be read or
// lists no mount holding the path.
std::optional<MountOfPath> mountOf(const std::string& path, const std::string& systemRoot);

} // namespace vexo
