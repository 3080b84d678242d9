#pragma once

#include "core/platform/TreeWalk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

// The steps every walk of ours takes, shared by the one-thread and the shared walk.
namespace vexo::foldersteps {

void fillValues(const struct stat& status, FileValues& values);

// Opens a folder for reading without following a link and, where the system
// lets us (we own it, or may act as its owner), without touching its access
// time: a scan must leave the disk as it found it.
int openFolderAt(int parent, const char* name);

// Where an open folder sits among the mounts.
struct MountPlace {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t mountID = 0;
    bool hasMountID = false; // the kernel gave the mount id (Linux 5.8 and later)
    bool knowsMountRoot = false; // the kernel can tell a mount's root (Linux 5.8 and later)
    bool isMountRoot = false;
};

// The place of the open folder (or O_PATH descriptor) itself, or with `name`
// of the entry of that name in it (a link is not followed; a mount point gives
// what is mounted there); absent when it cannot be examined.
std::optional<MountPlace> mountPlaceOf(int descriptor, const char* name = "");

// True when `folder`, reached from `parent` by one name, is a mount point: the
// root of a mount, a bind mount of the same file system included (which keeps
// the device number). Walks and removals never go below one: its contents
// belong elsewhere. Kernels before 5.8 tell neither the mount root nor the
// mount id; there a change of device is all that shows a mount.
bool isMountPointBelow(const MountPlace& parent, const MountPlace& folder);

// The same for a walk's or removal's own top folder, open at `descriptor`,
// whose parent is looked at ("..") only where the kernel cannot tell.
bool isMountPointAtTop(int descriptor, const MountPlace& folder);

// A trailing "/" makes the system resolve a link at the end of the path even
// with AT_SYMLINK_NOFOLLOW or O_NOFOLLOW, so it goes before any call.
std::string withoutTrailingSlashes(std::string path);

inline bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace vexo::foldersteps
