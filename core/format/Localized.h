#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexo {

// Where texts are looked up: a function from the English key to the text to
// show, which answers the key itself when it has no translation. The program
// installs its translation's lookup at start, so texts made here read as the
// rest of the program does.
using LocalizationLookup = std::function<std::string(std::string_view key)>;

// Replaces the lookup used by every later call; an empty function shows the
// keys themselves again. Safe to call while other threads look texts up.
void setLocalizationLookup(LocalizationLookup lookup);

// Translations keyed by the English text, for a program (or a test) without a
// lookup of its own. Empty at start; the lookup then falls back to the key.
using LocalizationTable = std::unordered_map<std::string, std::string>;

// Replaces the lookup with one over this table (an empty table shows the keys).
void setLocalizationTable(LocalizationTable table);

// The text for an English key: its translation, else the key itself.
std::string localizedText(std::string_view key);

// Fills the placeholders of a format text in order: "%@" takes the next text,
// "%lld" and "%d" take the next number (already turned into text here),
// "%2$@"-style placeholders take the argument at that position (from 1), and
// "%%" is a literal percent sign. A placeholder without a matching argument is
// left as it stands; any other "%" sequence is copied unchanged.
//
// A translation words a count with "%{one|other}": "one" when the argument
// filled in last is the number 1, "other" for any other value (0 too), so
// "%lld %{file|files}" reads "1 file" and "0 files". "%2${one|other}" asks
// the second argument instead. English keys keep their "file(s)" forms; only
// the translations use this.
std::string substitutePlaceholders(std::string_view format, const std::vector<std::string>& arguments);

namespace detail {

inline std::string localizedArgument(std::string_view text) { return std::string(text); }
inline std::string localizedArgument(const std::string& text) { return text; }
inline std::string localizedArgument(const char* text) { return text; }
template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
std::string localizedArgument(Number number)
{
    return std::to_string(number);
}

} // namespace detail

// The localized text for an English key, the way the platform's lookup works
// (the key is also the fallback). With arguments, the looked-up text is a
// format text whose "%@" / "%lld" / "%d" placeholders are filled in order, so a
// text built from pieces is looked up as one text:
//   localized("%lld item(s) could not be removed.", failedCount)
template <typename... Args>
std::string localized(std::string_view key, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return localizedText(key);
    } else {
        return substitutePlaceholders(localizedText(key), { detail::localizedArgument(args)... });
    }
}

} // namespace vexo
