#include "core/format/JsonText.h"

#include "core/format/HexDigit.h"
#include "core/format/Utf8.h"

#include <optional>
#include <utility>
#include <vector>

namespace vexo::format {

namespace {

using Json = nlohmann::json;

constexpr char hexDigits[] = "0123456789abcdef";

// A valid string as nlohmann writes it, without its quotes.
std::string escapedValid(std::string_view text)
{
    const std::string quoted = Json(std::string(text)).dump();
    return quoted.substr(1, quoted.size() - 2);
}

void appendString(std::string& out, const std::string& text)
{
    if (isValidUtf8(text)) {
        out += Json(text).dump();
        return;
    }
    out += '"';
    std::size_t runStart = 0;
    std::size_t at = 0;
    // Writes the valid run from `runStart` up to `at`. It must run before a bad byte is written
    // and once more after the loop, or the text before that byte or at the end would be lost.
    const auto flushRun = [&] {
        if (at > runStart)
            out += escapedValid(std::string_view(text).substr(runStart, at - runStart));
    };
    while (at < text.size()) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length > 0) {
            at += length;
            continue;
        }
        flushRun();
        const auto byte = static_cast<unsigned char>(text[at]);
        out += "\\udc";
        out += hexDigits[byte >> 4];
        out += hexDigits[byte & 0xF];
        runStart = ++at;
    }
    flushRun();
    out += '"';
}

// nlohmann's pretty printer, with appendString for strings.
void write(std::string& out, const Json& value, int indent, int level)
{
    // A negative indent gives compact text on one line; zero still breaks lines but adds no
    // spaces.
    const bool isPretty = indent >= 0;
    const auto newLine = [&](int depth) {
        if (isPretty) {
            out += '\n';
            out.append(static_cast<std::size_t>(depth * indent), ' ');
        }
    };
    switch (value.type()) {
    case Json::value_t::object: {
        // Empty objects and arrays stay on one line even in pretty form, since the code below
        // would put a line break between the brackets.
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool isFirst = true;
        for (const auto& [key, element] : value.items()) {
            if (!isFirst)
                out += ',';
            isFirst = false;
            newLine(level + 1);
            out += Json(key).dump();
            out += isPretty ? ": " : ":";
            write(out, element, indent, level + 1);
        }
        newLine(level);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool isFirst = true;
        for (const Json& element : value) {
            if (!isFirst)
                out += ',';
            isFirst = false;
            newLine(level + 1);
            write(out, element, indent, level + 1);
        }
        newLine(level);
        out += ']';
        return;
    }
    case Json::value_t::string:
        appendString(out, value.get_ref<const std::string&>());
        return;
    // Numbers, booleans and null contain no strings, so nlohmann's own text serves.
    default:
        out += value.dump();
        return;
    }
}

// A "\udc80" to "\udcff" escape found in the text: where its backslash is and its byte.
struct ByteEscape {
    std::size_t at;
    unsigned char byte;
};

std::optional<unsigned> escapedUnit(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at + 1] != 'u')
        return std::nullopt;
    unsigned unit = 0;
    for (std::size_t index = at + 2; index < at + 6; ++index) {
        const int digit = hexValue(text[index]);
        if (digit < 0)
            return std::nullopt;
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return unit;
}

// The byte escapes inside the text's strings, a low surrogate that completes
// a pair excepted.
std::vector<ByteEscape> byteEscapes(std::string_view text)
{
    std::vector<ByteEscape> found;
    bool isInString = false;
    bool followsHighSurrogate = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (!isInString) {
            isInString = c == '"';
            continue;
        }
        if (c != '\\') {
            isInString = c != '"';
            followsHighSurrogate = false;
            continue;
        }
        if (const std::optional<unsigned> unit = escapedUnit(text, at)) {
            if (*unit >= 0xDC80 && *unit <= 0xDCFF && !followsHighSurrogate)
                found.push_back({ at, static_cast<unsigned char>(*unit & 0xFF) });
            followsHighSurrogate = *unit >= 0xD800 && *unit <= 0xDBFF;
            // Together with the loop's own step this passes the six characters of the escape.
            at += 5;
            continue;
        }
        followsHighSurrogate = false;
        ++at; // the escaped character
    }
    return found;
}

// Code points of a private-use block stand in for the bytes while nlohmann
// parses: base + byte.
constexpr char32_t firstBase = 0xE000;
// The highest character made from this block is 0xF800 + 0xFF = 0xF8FF, the last of the
// private-use area.
constexpr char32_t lastBase = 0xF800;

// Writes the three-byte form alone, which is right for the codes used here, 0xE080 to 0xF8FF. For
// example, 0xE0FF becomes EE 83 BF.
void appendUtf8(std::string& out, char32_t code)
{
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// The code point of a three-byte sequence at `at` (valid UTF-8 assumed), or 0.
char32_t threeByteCode(std::string_view text, std::size_t at)
{
    if (utf8SequenceLength(text, at) != 3)
        return 0;
    return (static_cast<char32_t>(static_cast<unsigned char>(text[at]) & 0x0F) << 12)
        | (static_cast<char32_t>(static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6)
        | static_cast<char32_t>(static_cast<unsigned char>(text[at + 2]) & 0x3F);
}

// Just the upper half of a block counts, because the escapes carry bytes 0x80 to 0xFF.
bool isStandIn(char32_t code, char32_t base)
{
    return code >= base + 0x80 && code <= base + 0xFF;
}

std::size_t countStandIns(const std::string& text, char32_t base)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        count += isStandIn(threeByteCode(text, at), base) ? 1 : 0;
    return count;
}

// Counts through the whole document, object keys included, because an escape may stand in a key as
// well as in a value.
std::size_t countStandIns(const Json& value, char32_t base)
{
    switch (value.type()) {
    case Json::value_t::string:
        return countStandIns(value.get_ref<const std::string&>(), base);
    case Json::value_t::array: {
        std::size_t count = 0;
        for (const Json& element : value)
            count += countStandIns(element, base);
        return count;
    }
    case Json::value_t::object: {
        std::size_t count = 0;
        for (const auto& [key, element] : value.items())
            count += countStandIns(key, base) + countStandIns(element, base);
        return count;
    }
    default:
        return 0;
    }
}

std::string restoredBytes(const std::string& text, char32_t base)
{
    std::string restored;
    restored.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = threeByteCode(text, at);
        if (isStandIn(code, base)) {
            restored += static_cast<char>(code - base);
            at += 3;
        } else {
            restored += text[at++];
        }
    }
    return restored;
}

Json restored(Json value, char32_t base)
{
    switch (value.type()) {
    case Json::value_t::string:
        return restoredBytes(value.get_ref<const std::string&>(), base);
    case Json::value_t::array:
        for (Json& element : value)
            element = restored(std::move(element), base);
        return value;
    case Json::value_t::object: {
        // Keys cannot be changed in place, so the object is built anew with restored keys.
        Json object = Json::object();
        for (auto& [key, element] : value.items())
            object[restoredBytes(key, base)] = restored(std::move(element), base);
        return object;
    }
    default:
        return value;
    }
}

} // namespace

std::string jsonText(const nlohmann::json& document, int indent)
{
    std::string out;
    write(out, document, indent, 0);
    return out;
}

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Calls `visit(at, c)` for each character of `text` from `from` on that lies
// outside strings, until it returns false; the place it stopped at, or the
// text's size.
template <typename Visit> std::size_t walkOutsideStrings(std::string_view text, std::size_t from, Visit visit)
{
    // `from` must lie outside a string, since the walk starts in that state. The quotes themselves
    // are not passed to `visit`.
    bool inString = false;
    for (std::size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not close the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (!visit(at, c)) {
            return at;
        }
    }
    return text.size();
}

// Whether lists and objects nest deeper than maximumDepth anywhere in the
// text; brackets inside strings do not count.
bool nestsTooDeeply(std::string_view text)
{
    int depth = 0;
    const std::size_t stop = walkOutsideStrings(text, 0, [&depth](std::size_t, char c) {
        if (c == '[' || c == '{')
            return ++depth <= maximumDepth;
        if (c == ']' || c == '}')
            --depth;
        return true;
    });
    // The walk ends before the text's end just when the visitor stopped it, which here means too
    // deep.
    return stop < text.size();
}

} // namespace

// The views point into the caller's text, which must outlive them. Elements are cut out but not
// checked as JSON: [1, {"a":[2,3]}] gives 1 and {"a":[2,3]}. Absent when the text does not start
// with an array, the array is not closed or an element is empty.
std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text)
{
    // A UTF-8 byte order mark takes three bytes and is skipped.
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const auto skipSpace = [&] {
        while (at < text.size() && isJsonSpace(text[at]))
            ++at;
    };
    skipSpace();
    if (at >= text.size() || text[at] != '[')
        return std::nullopt;
    ++at;
    skipSpace();
    std::vector<std::string_view> elements;
    // Handled before the loop, which would take the missing element for an error.
    if (at < text.size() && text[at] == ']')
        return elements;
    for (;;) {
        skipSpace();
        const std::size_t start = at;
        // Counts brackets opened inside this element, so the commas in {"a":[2,3]} do not split
        // it.
        int depth = 0;
        // The element ends at the first comma or closing bracket of the array itself.
        at = walkOutsideStrings(text, start, [&depth](std::size_t, char c) {
            if (c == '[' || c == '{')
                ++depth;
            else if ((c == ']' || c == '}') && depth > 0)
                --depth;
            else if ((c == ']' || c == ',') && depth == 0)
                return false;
            return true;
        });
        // The text ran out before a comma or the closing bracket, perhaps inside an open string.
        if (at >= text.size())
            return std::nullopt;
        std::size_t end = at;
        while (end > start && isJsonSpace(text[end - 1]))
            --end;
        // Nothing but space before the separator, as in [1,,2] or [1,].
        if (end == start)
            return std::nullopt;
        elements.push_back(text.substr(start, end - start));
        if (text[at] == ']')
            return elements;
        ++at;
    }
}

nlohmann::json parsedJson(std::string_view text)
{
    // Must come before parsing: `countStandIns` and `restored` call themselves once per level, and
    // this limit bounds their use of the stack.
    if (nestsTooDeeply(text))
        return Json(Json::value_t::discarded);
    const std::vector<ByteEscape> escapes = byteEscapes(text);
    // Without byte escapes nlohmann can read the text directly. The last argument makes a syntax
    // error return a discarded value instead of throwing.
    if (escapes.empty())
        return Json::parse(text, nullptr, false);
    // Each escape becomes a private-use character while nlohmann parses. A
    // block that the text already uses elsewhere would be taken for bytes, so
    // the count of its characters after parsing must be the count put in;
    // otherwise the next block is tried.
    for (char32_t base = firstBase; base <= lastBase; base += 0x100) {
        std::string substituted;
        substituted.reserve(text.size() + escapes.size() * 3);
        std::size_t copied = 0;
        for (const ByteEscape& escape : escapes) {
            substituted.append(text.substr(copied, escape.at - copied));
            appendUtf8(substituted, base + escape.byte);
            // Continues after the escape's six characters. The escapes were found from left to
            // right, so the copied pieces stay in order.
            copied = escape.at + 6;
        }
        substituted.append(text.substr(copied));
        Json document = Json::parse(substituted, nullptr, false);
        // The block chosen has no effect on syntax, so trying another would not help.
        if (document.is_discarded())
            return document;
        if (countStandIns(document, base) == escapes.size())
            return restored(std::move(document), base);
    }
    // No block gave a matching count, so the bytes cannot be told from the text's own characters
    // and the document is reported as unreadable.
    return Json(Json::value_t::discarded);
}

} // namespace vexo::format
