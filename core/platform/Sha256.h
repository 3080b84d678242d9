#pragma once

#include <string>
#include <string_view>

namespace vexo {

// SHA-256 of `bytes` as 64 lower-case hexadecimal characters (two per byte,
// no separators). Returns the empty text when the crypto library refuses,
// which callers treat as a failure.
std::string sha256Hex(std::string_view bytes);

} // namespace vexo
