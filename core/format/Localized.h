#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexo {

// Translations keyed by the English text. Empty until translations ship; the
// lookup then falls back to the key itself.
using LocalizationTable = std::unordered_map<std::string, std::string>;

// Replaces the table used by every later lookup. Safe to call while other
// threads look texts up.
void setLocalizationTable(LocalizationTable table);

// The text for an English key: its translation, else the key itself.
std::string localizedText(std::string_view key);

// Fills the placeholders of a format text in order: "%@" takes the next text,
// "%lld" and "%d" take the next number (already turned into text here),
// "%2$@"-style placeholders take the argument at that position (from 1), and
// "%%" is a literal percent sign. A placeholder without a matching argument is
// left as it stands; any other "%" sequence is copied unchanged.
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
