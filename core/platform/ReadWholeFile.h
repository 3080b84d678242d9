#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace vexo {

// A whole file's bytes, or why they could not be read.
struct FileRead {
    // Absent when opening or reading failed.
    std::optional<std::string> bytes;
    // The errno of the failing call; 0 when bytes are there.
    int error = 0;

    // Nothing stands at the path (ENOENT), as opposed to a file that is there
    // but cannot be read.
    bool isMissing() const;
};

// Reads to the end rather than by the stated size, so files under /proc and
// /sys, which report a size of 0, come whole too.
FileRead readWholeFile(const std::string& path);

// Reads what is left of the open descriptor `fd`, retrying on EINTR. More than
// `limit` bytes is a failure with EFBIG, so a file that grows while it is read
// is never taken whole.
FileRead readToEnd(int fd, std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace vexo
