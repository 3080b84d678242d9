#pragma once

#include "core/format/TextCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small helpers shared by the status readers: proc and sys files report a size
// of 0, so they are read to their end rather than by their stated size.
namespace vexo::statusfiles {

// The absolute path `path` seen under `root` ("/" leaves it unchanged).
std::string underRoot(const std::string& root, std::string_view path);

std::optional<std::string> readFile(const std::string& path);

// The file's first line without surrounding white space; absent when the file
// cannot be read or the line is empty.
std::optional<std::string> readLine(const std::string& path);

std::optional<std::int64_t> readInteger(const std::string& path);

// The "key : value" pairs of /proc/cpuinfo, one processor block after another,
// both sides trimmed; lines without a colon are passed over.
template <typename Visit> void forEachCpuinfoField(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            visit(format::trimmed(line.substr(0, colon)), format::trimmed(line.substr(colon + 1)));
        }
    }
}

// The folder's entries whose names start with `prefix`, sorted so the choice
// of "the first" does not depend on directory order; empty when the folder
// cannot be listed.
std::vector<std::string> entriesStartingWith(const std::string& folder, std::string_view prefix);

// A whole decimal number (optionally negative); absent on anything else.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

} // namespace vexo::statusfiles

namespace vexo::statusfiles {

// The bytes as UTF-8, each invalid sequence replaced by U+FFFD (kernel names
// are cut at a byte count and may end inside a character).
std::string repairedUtf8(std::string_view bytes);

} // namespace vexo::statusfiles
