#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vexo {

// A file read only when nobody but its trusted owner can have changed it, nor
// can change it after the read: what it holds is handed to the administrator
// prompt, so neither another user nor a process of the user who runs the
// program may be able to swap it between our read and its use.
struct TrustedFileRead {
    // Absent when the file is not trusted or could not be read.
    std::optional<std::string> bytes;
    // Why not, in words; empty when the bytes are there.
    std::string problem;
};

// Reads the file at `path`, an absolute path without "." or ".." components,
// when:
// - the file is a regular file of at most `limit` bytes;
// - the file and every folder from "/" down to it are owned by root or by
//   `owner`, and none of them is a link;
// - none of them is writable by others, nor by its group unless that group is
//   root's; a folder with the sticky bit (like /tmp) may be writable by all,
//   as nobody can rename or remove there what they do not own;
// - no entry of their access control lists (POSIX ACLs) lets a user other
//   than root or `owner`, or a group other than root's, write to them.
TrustedFileRead readTrustedFile(const std::string& path, uid_t owner, std::size_t limit);

// Where a folder really is, when nobody but root or its owner can change
// where its path leads, nor what stands there, after we looked.
struct TrustedFolder {
    // The folder's real path (absolute, no links, no "." or ".."); absent
    // when it is not trusted or not there.
    std::optional<std::string> path;
    // Why not, in words, naming the place at fault; empty when `path` is there.
    std::string problem;
};

// Follows `path` (absolute; links, "." and ".." allowed) one name at a time
// from "/", as the system resolves it, and takes what it reaches only when:
// - every folder passed through is owned by root or `owner` and nobody else
//   may write to it (the rules of readTrustedFile: mode bits and access
//   control lists), or has the sticky bit (like /tmp) and the entry taken
//   next in it belongs to root or `owner`;
// - every link followed belongs to root or `owner` and lies in such a folder,
//   so nobody else can put another link in its place;
// - what is reached is a real folder of `owner`.
TrustedFolder trustedFolder(const std::string& path, uid_t owner);

} // namespace vexo
