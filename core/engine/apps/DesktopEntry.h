#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The [Desktop Entry] group of a freedesktop desktop entry file, read only:
// nothing in an entry is ever run. Keys keep their locale suffix
// ("Name[de]"); values are stored as written, escapes undone on request.
struct DesktopEntry {
    std::map<std::string, std::string> values;

    // The value with the string escapes (\s \n \t \r \\) undone; absent when
    // the key is missing.
    std::optional<std::string> string(const std::string& key) const;
    // The best value of a localised key for `locale` (the POSIX form,
    // "lang_COUNTRY.ENCODING@MODIFIER", encoding ignored): lang_COUNTRY@MODIFIER,
    // lang_COUNTRY, lang@MODIFIER, lang, then the key without a locale.
    std::optional<std::string> localeString(const std::string& key, std::string_view locale) const;
    // "true" is true; anything else, or a missing key, is false.
    bool boolean(const std::string& key) const;
};

// Desktop entries are a few kilobytes; a larger file is not read.
inline constexpr std::size_t maximumDesktopEntryBytes = 64 * 1024;

// The entry's [Desktop Entry] group; absent when the text is not valid UTF-8
// or has no such group before any other. Comments and blank lines are passed
// over, spaces around "=" ignored, and a key given twice keeps its first value.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text);

// One group of any key file in the same syntax (Flatpak's metadata, say),
// wherever it stands in the file; absent when the text is not valid UTF-8 or
// has no such group.
std::optional<DesktopEntry> parseKeyFileGroup(std::string_view text, std::string_view group);

// Reads and parses the file at `path` (a link is followed); absent when it is
// not a regular file, is larger than maximumDesktopEntryBytes or does not
// parse.
std::optional<DesktopEntry> readDesktopEntry(const std::string& path);

// The arguments of an Exec value (escapes already undone by string()), with
// the quoting undone and the field codes dropped: %f %F %u %U %i %c %k and the
// deprecated ones expand to nothing here, "%%" is "%". Absent when the value is
// malformed (an unterminated quote, an unknown field code) or empty.
std::optional<std::vector<std::string>> execArguments(std::string_view exec);

// The program an Exec line starts: its first argument, or for "env" the first
// argument after env's own options and NAME=value settings.
std::optional<std::string> execProgram(std::string_view exec);

} // namespace vexo
