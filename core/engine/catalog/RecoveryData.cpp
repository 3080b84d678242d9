#include "core/engine/catalog/RecoveryData.h"

#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vexo::EngineCatalog {
namespace {

// The names, as patterns in lower case: "*" any run of characters, "?" any
// one, "[a-p]" one of a range.
constexpr std::array<std::string_view, 21> recoveryPatterns {
    // Folders that hold them, kept whole: where Vim's and Neovim's undodir,
    // directory and backupdir settings point ("~/.cache/vim/undo",
    // "~/.cache/vim/swap//"), SpaceVim's "undofile", LibreOffice's and
    // Emacs's backups.
    "undo",
    "undodir",
    "undofile",
    "swap",
    "backup",
    "backups",
    // Vim's and Neovim's swap files, beside the file (".notes.md.swp") or in
    // a swap folder ("%home%u%notes.md.swp"); a second session on the same
    // file takes ".swo", and so on down.
    "*.sw[a-p]",
    ".*.sw?",
    // Kate's and KWrite's.
    ".*.kate-swp",
    // Emacs's auto-saves ("#notes.org#", "#!home!u!notes.org#" in its
    // auto-save folder) and the locks of files being edited (".#notes.org").
    "#*#",
    ".#*",
    // Backup copies: "notes.txt~", Krita's "drawing.kra~".
    "*~",
    // Automatic saves and recovery copies by what they are called: Emacs's
    // "auto-save-list", Blender's "<pid>_autosave.blend", Krita's
    // "-autosave.kra", Kdenlive's "recovery" folder.
    "*autosave*",
    "*auto-save*",
    "*auto_save*",
    "*recovery*",
    // Blender's "Recover Last Session" file and its backup copies of a saved
    // file ("scene.blend1" up to "scene.blend32").
    "quit.blend",
    "*.blend[1-9]",
    "*.blend[1-9][0-9]",
    // What nano saves of a modified buffer when it is killed ("notes.md.save",
    // then "notes.md.save.1" and on when that name is taken).
    "*.save",
    "*.save.[0-9]*",
};

// Which bytes a text holds, one bit each.
using ByteSet = std::array<std::uint64_t, 4>;

constexpr void insert(ByteSet& set, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    set[byte / 64] |= std::uint64_t { 1 } << (byte % 64);
}

// The characters every name a pattern matches holds: those written out,
// not "?" nor a class.
constexpr ByteSet literalsOf(std::string_view pattern)
{
    ByteSet set {};
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] == '[')
            k = pattern.find(']', k);
        else if (pattern[k] != '*' && pattern[k] != '?')
            insert(set, pattern[k]);
    }
    return set;
}

struct RecoveryName {
    std::string_view pattern;
    ByteSet literals;
};

// Most names lack a character each pattern needs: that test, a few
// instructions, turns them away before any matching.
constexpr auto recoveryNames = [] {
    std::array<RecoveryName, recoveryPatterns.size()> names {};
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = { recoveryPatterns[k], literalsOf(recoveryPatterns[k]) };
    return names;
}();

// The characters a part of a pattern without "*" stands for: "?" and a
// class ("[a-p]") one each.
std::size_t lengthOf(std::string_view part)
{
    std::size_t length = 0;
    for (std::size_t k = 0; k < part.size(); ++k, ++length) {
        if (part[k] == '[')
            k = part.find(']', k);
    }
    return length;
}

// Whether a part of a pattern without "*" matches `text`, which has its length.
bool partMatches(std::string_view part, std::string_view text)
{
    std::size_t k = 0;
    for (const char c : text) {
        if (part[k] == '[') {
            const std::size_t end = part.find(']', k);
            bool isIn = false;
            for (std::size_t at = k + 1; at < end; ++at) {
                const bool isRange = at + 2 < end && part[at + 1] == '-';
                isIn = isIn || (isRange ? c >= part[at] && c <= part[at + 2] : c == part[at]);
                at += isRange ? 2 : 0;
            }
            if (!isIn)
                return false;
            k = end + 1;
        } else {
            if (part[k] != '?' && part[k] != c)
                return false;
            ++k;
        }
    }
    return true;
}

// fnmatch's reading of the patterns above, for a name in lower case: the
// part before the first "*" begins the name, the part after the last ends
// it, and the parts between lie in that order in what is left, each where it
// is first found. The C library's fnmatch converts both texts to wide
// characters in a UTF-8 locale, which costs more than the walk's own step
// for each entry.
bool matches(std::string_view pattern, std::string_view name)
{
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t firstStar = pattern.find('*');
    if (firstStar == none)
        return lengthOf(pattern) == name.size() && partMatches(pattern, name);
    const std::size_t lastStar = pattern.rfind('*');
    const std::string_view head = pattern.substr(0, firstStar);
    const std::string_view tail = pattern.substr(lastStar + 1);
    const std::size_t headLength = lengthOf(head);
    const std::size_t tailLength = lengthOf(tail);
    if (headLength + tailLength > name.size() || !partMatches(tail, name.substr(name.size() - tailLength))
        || !partMatches(head, name.substr(0, headLength)))
        return false;
    std::string_view rest = name.substr(headLength, name.size() - headLength - tailLength);
    // What follows the first "*" up to the last, that one included: each
    // part in it ends at a "*".
    std::string_view between = pattern.substr(firstStar + 1, lastStar - firstStar);
    while (!between.empty()) {
        const std::size_t star = between.find('*');
        const std::string_view part = between.substr(0, star);
        between.remove_prefix(star + 1);
        const std::size_t length = lengthOf(part);
        std::size_t at = 0;
        while (at + length <= rest.size() && !partMatches(part, rest.substr(at, length)))
            ++at;
        if (at + length > rest.size())
            return false;
        rest.remove_prefix(at + length);
    }
    return true;
}

} // namespace

bool isRecoveryDataName(std::string_view name)
{
    // A name has at most NAME_MAX (255) bytes; letters are compared in lower
    // case, as the patterns are written.
    std::array<char, 256> text;
    if (name.empty() || name.size() >= text.size())
        return false;
    ByteSet holds {};
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char c = name[k];
        text[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        insert(holds, text[k]);
    }
    const std::string_view lowered(text.data(), name.size());
    return std::any_of(recoveryNames.begin(), recoveryNames.end(), [&](const RecoveryName& recovery) {
        for (std::size_t k = 0; k < holds.size(); ++k) {
            if ((recovery.literals[k] & ~holds[k]) != 0)
                return false;
        }
        return matches(recovery.pattern, lowered);
    });
}

bool holdsRecoveryData(const std::string& folder, std::int64_t maximumEntries)
{
    TreeWalk walk(folder);
    TreeEntry entry;
    for (std::int64_t seen = 0; seen < maximumEntries && walk.next(entry); ++seen) {
        const bool isNamed = entry.hasValues
            && (entry.values.kind == FileKind::regularFile || entry.values.kind == FileKind::directory);
        if (isNamed && isRecoveryDataName(entry.name))
            return true;
    }
    return false;
}

} // namespace vexo::EngineCatalog
