/*
 * Parses key files in the desktop entry syntax and works out which program an Exec value starts,
 * without running anything. The text is cut into lines and one group's keys go into a map exactly
 * as written; the accessors undo the string escapes later, each time a value is asked for. Exec
 * values therefore pass through two layers in a fixed order: first the string escapes, then the
 * quoting and field codes. Malformed input gives an absent result instead of a partial one.
 */
#include "core/engine/apps/DesktopEntry.h"

#include "core/format/TextCase.h"
#include "core/format/Utf8.h"
#include "core/platform/ReadWholeFile.h"

namespace vexo {

namespace {

// The general escapes of string values. An unknown escape keeps its
// backslash, so the Exec quoting that follows still sees it.
std::string unescaped(std::string_view value)
{
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            result += ' ';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'r':
            result += '\r';
            break;
        case '\\':
            result += '\\';
            break;
        default:
            result += '\\';
            result += value[i + 1];
            break;
        }
        // Steps over the escaped character too, so it is not read again: a doubled backslash
        // followed by "n" gives one backslash and "n", not a line break.
        ++i;
    }
    return result;
}

struct LocaleParts {
    std::string language;
    std::string country;
    std::string modifier;
};

// Cuts the locale from the right: modifier, then encoding, then country. "de_DE.UTF-8@euro" gives
// language "de", country "DE" and modifier "euro". Cutting at "_" first would leave the encoding
// and modifier stuck to the country. Parts that are not given stay empty.
LocaleParts localeParts(std::string_view locale)
{
    LocaleParts parts;
    if (const auto at = locale.find('@'); at != std::string_view::npos) {
        parts.modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (const auto dot = locale.find('.'); dot != std::string_view::npos)
        locale = locale.substr(0, dot);
    if (const auto underscore = locale.find('_'); underscore != std::string_view::npos) {
        parts.country = locale.substr(underscore + 1);
        locale = locale.substr(0, underscore);
    }
    parts.language = locale;
    return parts;
}

// What one argument of an Exec line may hold after a "%".
enum class FieldCode { literalPercent, dropped, unknown };

// Case matters: "f" and "F" are both dropped, while "C" is unknown although "c" is not.
FieldCode fieldCode(char c)
{
    switch (c) {
    case '%':
        return FieldCode::literalPercent;
    case 'f':
    case 'F':
    case 'u':
    case 'U':
    case 'i':
    case 'c':
    case 'k':
    // Deprecated codes are expanded to nothing.
    case 'd':
    case 'D':
    case 'n':
    case 'N':
    case 'v':
    case 'm':
        return FieldCode::dropped;
    default:
        return FieldCode::unknown;
    }
}

// Undoes the field codes of one argument; absent on an unknown code.
std::optional<std::string> withoutFieldCodes(std::string_view argument)
{
    std::string result;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%') {
            result += argument[i];
            continue;
        }
        // A "%" with no letter after it is malformed, like an unknown code.
        if (i + 1 == argument.size())
            return std::nullopt;
        // The increment consumes the code's letter, so "%%f" becomes the text "%f" and its "f" is
        // not taken for a code.
        switch (fieldCode(argument[++i])) {
        case FieldCode::literalPercent:
            result += '%';
            break;
        case FieldCode::dropped:
            break;
        case FieldCode::unknown:
            return std::nullopt;
        }
    }
    return result;
}

bool isEnvironmentSetting(std::string_view argument)
{
    const auto equals = argument.find('=');
    // A name must stand before the "=", so "=x" is not a setting.
    return equals != std::string_view::npos && equals > 0 && !argument.starts_with('-');
}

} // namespace

std::optional<std::string> DesktopEntry::string(const std::string& key) const
{
    const auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    return unescaped(found->second);
}

std::optional<std::string> DesktopEntry::localeString(const std::string& key, std::string_view locale) const
{
    const LocaleParts parts = localeParts(locale);
    std::vector<std::string> suffixes;
    // "C" and "POSIX" mean untranslated, so no suffix is tried. "C.UTF-8" ends here too, because
    // its encoding is already cut off.
    if (!parts.language.empty() && parts.language != "C" && parts.language != "POSIX") {
        if (!parts.country.empty() && !parts.modifier.empty())
            suffixes.push_back(parts.language + "_" + parts.country + "@" + parts.modifier);
        if (!parts.country.empty())
            suffixes.push_back(parts.language + "_" + parts.country);
        if (!parts.modifier.empty())
            suffixes.push_back(parts.language + "@" + parts.modifier);
        suffixes.push_back(parts.language);
    }
    for (const std::string& suffix : suffixes) {
        // Presence decides, not content: an empty "Name[de]=" is returned and ends the search.
        if (auto value = string(key + "[" + suffix + "]"))
            return value;
    }
    return string(key);
}

bool DesktopEntry::boolean(const std::string& key) const
{
    const auto value = string(key);
    return value && *value == "true";
}

namespace {

// The keys of `group`; with `mustComeFirst`, a file whose first group is
// another one has none.
std::optional<DesktopEntry> parseGroup(std::string_view text, std::string_view group, bool mustComeFirst)
{
    if (!format::isValidUtf8(text))
        return std::nullopt;
    // Appended in turn: GCC 12 takes `"[" + std::string(...)` for an overflow.
    std::string header;
    header.reserve(group.size() + 2);
    header.append("[").append(group).append("]");
    DesktopEntry entry;
    bool isInGroup = false;
    bool hasSeenGroup = false;
    bool hasFound = false;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const std::string_view line = format::trimmed(text.substr(0, lineEnd));
        // A last line without a line break leaves the text empty, which ends the loop after that
        // line.
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Only the first group header can fail this test. Comments, blank lines and stray keys
            // before it do not count as a group.
            if (mustComeFirst && !hasSeenGroup && line != header)
                return std::nullopt;
            hasSeenGroup = true;
            // A group given twice is not merged: the first one counts.
            if (isInGroup)
                break;
            isInGroup = line == header;
            // Remembers that the group exists even if it holds no keys; such a group gives an
            // entry without values, not an absent one.
            hasFound = hasFound || isInGroup;
            continue;
        }
        if (!isInGroup)
            continue;
        // Splits at the first "=" only, so "Exec=env A=1 foo" has the key "Exec" and the value
        // "env A=1 foo".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string key(format::trimmed(line.substr(0, equals)));
        // emplace leaves an existing key alone, which is what makes the first of two equal keys
        // win.
        if (!key.empty())
            entry.values.emplace(key, std::string(format::trimmed(line.substr(equals + 1))));
    }
    if (!hasFound)
        return std::nullopt;
    return entry;
}

} // namespace

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text)
{
    // The entry's own group comes first; a file that starts with another
    // one is not a desktop entry.
    return parseGroup(text, "Desktop Entry", true);
}

std::optional<DesktopEntry> parseKeyFileGroup(std::string_view text, std::string_view group)
{
    return parseGroup(text, group, false);
}

std::optional<DesktopEntry> readDesktopEntry(const std::string& path)
{
    const auto text = readRegularFile(path, maximumDesktopEntryBytes).bytes;
    return text ? parseDesktopEntry(*text) : std::nullopt;
}

// Splits at blanks, undoes the quoting of each argument, then its field codes. The value "my app"
// in quotes followed by %f --x=%% gives two arguments: "my app" and "--x=%".
std::optional<std::vector<std::string>> execArguments(std::string_view exec)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ' || exec[i] == '\t' || exec[i] == '\n') {
            ++i;
            continue;
        }
        std::string argument;
        bool isQuoted = false;
        if (exec[i] == '"') {
            // A quoted argument: \" \` \$ \\ stand for the character itself.
            isQuoted = true;
            ++i;
            bool isClosed = false;
            while (i < exec.size()) {
                const char c = exec[i];
                if (c == '"') {
                    isClosed = true;
                    ++i;
                    break;
                }
                // Before any other character the backslash is ordinary text and is added below.
                if (c == '\\' && i + 1 < exec.size()) {
                    const char next = exec[i + 1];
                    if (next == '"' || next == '`' || next == '$' || next == '\\') {
                        argument += next;
                        i += 2;
                        continue;
                    }
                }
                argument += c;
                ++i;
            }
            if (!isClosed)
                return std::nullopt;
            // Quotes enclose a whole argument; text right after them is malformed.
            if (i < exec.size() && exec[i] != ' ' && exec[i] != '\t' && exec[i] != '\n')
                return std::nullopt;
        } else {
            while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t' && exec[i] != '\n')
                argument += exec[i++];
        }
        // Field codes are handled after the quotes are gone, so they count inside quoted arguments
        // as well.
        auto expanded = withoutFieldCodes(argument);
        if (!expanded)
            return std::nullopt;
        // A field code standing alone is a list of files that is empty here.
        if (!expanded->empty() || isQuoted)
            arguments.push_back(std::move(*expanded));
    }
    // A value such as "%f" alone ends here. A returned list thus has at least one argument, which
    // execProgram relies on when it takes the front.
    if (arguments.empty())
        return std::nullopt;
    return arguments;
}

std::optional<std::string> execProgram(std::string_view exec)
{
    const auto arguments = execArguments(exec);
    if (!arguments)
        return std::nullopt;
    std::size_t index = 0;
    const std::string& first = arguments->front();
    // For "/usr/bin/env -u LANG A=1 foo %f" the index starts at 1, passes "-u LANG" to 3 and "A=1"
    // to 4, and stops at "foo".
    if (first == "env" || first.ends_with("/env")) {
        index = 1;
        while (index < arguments->size()) {
            const std::string& argument = (*arguments)[index];
            // -S splits its own command line: what it starts cannot be told here.
            if (argument == "-S" || argument.starts_with("--split-string"))
                return std::nullopt;
            // These options take their value as the next argument, which would otherwise be
            // mistaken for the program. Forms such as "--unset=LANG" are one argument and fall to
            // the next test.
            if (argument == "-u" || argument == "-C" || argument == "--unset" || argument == "--chdir")
                index += 2;
            else if (argument.starts_with('-') || isEnvironmentSetting(argument))
                ++index;
            else
                break;
        }
    }
    // Reached when env has only options and settings, or when an option's value is missing and the
    // step of two went past the end.
    if (index >= arguments->size())
        return std::nullopt;
    const std::string& program = (*arguments)[index];
    // The program's name may not hold "="; an empty one names nothing.
    if (program.empty() || program.find('=') != std::string::npos)
        return std::nullopt;
    return program;
}

} // namespace vexo
