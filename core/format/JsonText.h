#pragma once

#include "core/format/Utf8.h" // utf8SequenceLength, for walking what jsonText writes

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// JSON text that keeps file names exactly, whatever their bytes.
//
// A name on Linux is any bytes; JSON text is Unicode. A string value that is
// valid UTF-8 is written exactly as nlohmann's pretty printer writes it. A
// string value holding bytes that are not UTF-8 keeps each such byte (always
// 0x80 to 0xFF) as the escape of a lone low surrogate, "\udc80" to "\udcff",
// the convention of Python's "surrogateescape". UTF-8 can never hold a
// surrogate, so such a string can never be mistaken for a valid name, and no
// two different names are written alike.
namespace vexo::format {

// The document as `document.dump(indent)` would write it (no ASCII escaping),
// with the escapes above in strings that are not valid UTF-8. Object keys must
// be valid UTF-8 (nlohmann throws otherwise).
std::string jsonText(const nlohmann::json& document, int indent);

// Parses JSON text, turning every "\udc80" to "\udcff" escape that is not the
// second half of a surrogate pair back into its byte in string values.
// Returns a discarded value when the text is no JSON, or when its lists and
// objects nest deeper than maximumDepth: a reader that recurses would run out
// of stack on such a file, and no file of ours nests more than a few levels.
inline constexpr int maximumDepth = 400;
nlohmann::json parsedJson(std::string_view text);

// The text of each element of the JSON array `text`, byte for byte (spaces
// around them left out); nothing when `text` is no array. Only for a text
// that parsedJson has read as an array: the elements are not checked.
std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text);

} // namespace vexo::format
