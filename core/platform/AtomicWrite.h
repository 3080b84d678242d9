#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace vexo {

// Replaces the file at path with contents so that a reader sees either the old
// file whole or the new one whole: a temporary file in the same folder is
// created exclusively, written in full, flushed to disk and renamed over the
// path, then the folder is flushed. The temporary file never outlives a
// failure. The folder must exist. A path that is a link (or a chain of them)
// writes the file it leads to, the same way beside that file; the link
// stays. A file that is there keeps its permission bits; a new one gets
// `mode`. Names of up to 255 bytes can be written. Returns an error text on
// failure.
std::optional<std::string> writeFileAtomically(
    const std::string& path, const std::string& contents, mode_t mode = 0644);

} // namespace vexo
