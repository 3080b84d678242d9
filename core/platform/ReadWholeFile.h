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

// Whether a link standing at the path itself is followed.
enum class LinkAtPath { followed, refused };

// The bytes of the regular file at `path`, at most `limit` of them. Opened
// without blocking, so a FIFO put in a file's place is refused rather than
// waited on. Anything but a regular file (a link at the path, with `links`
// refused) fails (EINVAL, ELOOP), and a larger file with EFBIG.
FileRead readRegularFile(const std::string& path, std::size_t limit, LinkAtPath links = LinkAtPath::followed);

} // namespace vexo
