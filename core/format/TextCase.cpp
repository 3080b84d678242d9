#include "core/format/TextCase.h"

#include <cstdint>

namespace vexo::format {
namespace {

char32_t lowerCodePoint(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 0x20;
    if (c >= 0x100 && c <= 0x137)
        return c == 0x130 ? U'i' : (c | 1);
    if (c >= 0x139 && c <= 0x148)
        return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177)
        return c | 1;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x179 && c <= 0x17E)
        return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9)
        return c == 0x3A2 ? c : c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Every code point changed here is below U+0800; larger ones are copied
        // as their original bytes and never reach this function.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string lowercased(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lowerCodePoint(lead)));
            ++i;
            continue;
        }
        // Only two-byte sequences hold letters this function changes.
        if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const auto next = static_cast<std::uint8_t>(text[i + 1]);
            if ((next & 0xC0) == 0x80 && lead >= 0xC2) {
                const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) | (next & 0x3F);
                appendUtf8(out, lowerCodePoint(c));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace vexo::format
