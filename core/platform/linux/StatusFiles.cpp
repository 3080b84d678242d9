/*
 * Turns proc and sys files, folder listings and raw bytes into strings and numbers for the status
 * readers. The reading functions build on one another, from whole file to first line to integer,
 * so an unreadable file, an empty line and a malformed number all reach the caller as the same
 * absent value. No state is shared between calls.
 */
#include "core/platform/linux/StatusFiles.h"

#include "core/platform/ReadWholeFile.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>

namespace vexo::statusfiles {

// Trailing slashes of the root go because the path is expected to bring its own leading one:
// "/tmp/x/" and "/proc/stat" give "/tmp/x/proc/stat".
std::string underRoot(const std::string& root, std::string_view path)
{
    std::string base = root;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + std::string(path);
}

std::optional<std::string> readFile(const std::string& path)
{
    return readWholeFile(path).bytes;
}

std::optional<std::string> readLine(const std::string& path)
{
    const auto contents = readFile(path);
    if (!contents) {
        return std::nullopt;
    }
    std::string_view text = *contents;
    text = text.substr(0, text.find('\n'));
    text = format::trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::int64_t> readInteger(const std::string& path)
{
    const auto line = readLine(path);
    return line ? parseInteger(*line) : std::nullopt;
}

std::vector<std::string> entriesStartingWith(const std::string& folder, std::string_view prefix)
{
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && name.starts_with(prefix)) {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    // The order is by bytes, not by number, so "eth10" comes before "eth2".
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars is content with a valid beginning, so "12kB" would pass as 12 if the end were not
    // compared too. Blanks, a leading "+" and values out of range are refused as well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Works like parseInteger, but a minus sign is refused, since from_chars accepts one for signed
// types only.
std::optional<std::uint64_t> parseUnsigned(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace vexo::statusfiles

namespace vexo::statusfiles {

std::string repairedUtf8(std::string_view bytes)
{
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        std::size_t length = 0;
        // Bounds for the second byte alone, narrowed below for some lead bytes; later bytes may
        // span 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            text.push_back(bytes[index++]);
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a lower byte would be an overlong form, and after 0xED a higher one would
            // encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a lower byte would be overlong, and after 0xF4 a higher one would pass
            // U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // A length of 0 marks a byte that cannot start a character, such as a stray continuation
        // byte.
        std::size_t valid = length == 0 ? 0 : 1;
        while (valid > 0 && valid < length && index + valid < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[index + valid]);
            const unsigned char min = valid == 1 ? low : 0x80;
            const unsigned char max = valid == 1 ? high : 0xBF;
            if (next < min || next > max) {
                break;
            }
            ++valid;
        }
        if (length != 0 && valid == length) {
            text.append(bytes.substr(index, length));
            index += length;
        } else {
            // One replacement for the maximal invalid prefix, as decoders do.
            text.append(replacement);
            // The byte that broke the sequence is not consumed: E2 82 41 gives one replacement,
            // moves on by 2 and then keeps the "A". A bad lead byte moves on by 1, so the loop
            // always advances.
            index += valid == 0 ? 1 : valid;
        }
    }
    return text;
}

} // namespace vexo::statusfiles
