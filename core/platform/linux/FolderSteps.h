#pragma once

#include "core/platform/TreeWalk.h"

#include <string>
#include <sys/stat.h>

// The steps every walk of ours takes, shared by the one-thread and the shared walk.
namespace vexo::foldersteps {

void fillValues(const struct stat& status, FileValues& values);

// Opens a folder for reading without following a link and, where the system
// lets us (we own it, or may act as its owner), without touching its access
// time: a scan must leave the disk as it found it.
int openFolderAt(int parent, const char* name);

// A trailing "/" makes the system resolve a link at the end of the path even
// with AT_SYMLINK_NOFOLLOW or O_NOFOLLOW, so it goes before any call.
std::string withoutTrailingSlashes(std::string path);

inline bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace vexo::foldersteps
