#include "core/format/Utf8.h"

#include <cstddef>

namespace vexo::format {

namespace {

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte
        = [&text](std::size_t index) { return index < text.size() ? static_cast<unsigned char>(text[index]) : 0; };
    const unsigned char first = byte(at);
    if (first < 0x80)
        return at < text.size() ? 1 : 0;
    if (first >= 0xC2 && first <= 0xDF)
        return isContinuation(byte(at + 1)) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        // No overlong forms, and no surrogates (ED A0 to ED BF).
        const unsigned char low = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = first == 0xED ? 0x9F : 0xBF;
        return isContinuation(byte(at + 1), low, high) && isContinuation(byte(at + 2)) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        // No overlong forms, nothing above U+10FFFF.
        const unsigned char low = first == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = first == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(byte(at + 1), low, high) && isContinuation(byte(at + 2)) && isContinuation(byte(at + 3))
            ? 4
            : 0;
    }
    return 0;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace vexo::format
