/*
 * Reads, edits and saves the user's list of protected paths. Text from the file or from the user
 * is trimmed, has its tilde expanded and is then normalised, so that entries can be compared as
 * plain strings. Edits return a changed copy and leave the original alone; nothing reaches the
 * disk until save() is called.
 */
#include "core/engine/guard/ProtectedPathList.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/ProtectedPathIndex.h"
#include "core/platform/AtomicWrite.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vexo {

namespace {

// The tab and the UTF-8 forms of the Unicode space separators (category Zs).
constexpr std::array<std::string_view, 18> blanks = {
    "\t",
    " ",
    "\xC2\xA0",
    "\xE1\x9A\x80",
    "\xE2\x80\x80",
    "\xE2\x80\x81",
    "\xE2\x80\x82",
    "\xE2\x80\x83",
    "\xE2\x80\x84",
    "\xE2\x80\x85",
    "\xE2\x80\x86",
    "\xE2\x80\x87",
    "\xE2\x80\x88",
    "\xE2\x80\x89",
    "\xE2\x80\x8A",
    "\xE2\x80\xAF",
    "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

// True for a byte that may start or end one of the blanks.
bool mayBeBlankEdge(char c)
{
    return c == ' ' || c == '\t' || (static_cast<unsigned char>(c) & 0x80) != 0;
}

std::string_view trimmed(std::string_view text)
{
    // Most lines are plain paths with nothing to trim.
    if (text.empty() || (!mayBeBlankEdge(text.front()) && !mayBeBlankEdge(text.back())))
        return text;
    bool isTrimming = true;
    // Stripping one blank can uncover another that stands earlier in the table: " \t/x" loses its
    // space in the first pass and its tab in the second. The loop ends after a pass that strips
    // nothing.
    while (isTrimming) {
        isTrimming = false;
        for (const auto blank : blanks) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                isTrimming = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                isTrimming = true;
            }
        }
    }
    return text;
}

std::string expandingTilde(std::string_view text, const std::string& home)
{
    if (text == "~")
        return home;
    // Keeps the "/", so "~/Music" with home "/home/u" becomes "/home/u/Music". Other forms such as
    // "~name/x" are not expanded.
    if (text.starts_with("~/"))
        return home + std::string(text.substr(1));
    return std::string(text);
}

} // namespace

const std::string& ProtectedPathList::fileHeader()
{
    static const std::string header = "# Vexo Cleaner protected paths\n"
                                      "# One absolute path per line. Anything listed here, or anything inside a\n"
                                      "# listed directory, is never removed by the cleaner.\n";
    return header;
}

std::vector<std::string> ProtectedPathList::parse(const std::string& text, const std::string& home)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    // With "<=", a last line without a line break is still read; the empty line after a final
    // break is skipped below.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        // A file edited with CR LF line ends must still protect what it lists.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        line = trimmed(line);
        if (!line.empty() && !line.starts_with('#'))
            entries.push_back(EngineGuard::normalise(expandingTilde(line, home)));
        start = end + 1;
    }
    return entries;
}

ProtectedPathList ProtectedPathList::adding(const std::string& path, const std::string& home) const
{
    const std::string entry = EngineGuard::normalise(expandingTilde(trimmed(path), home));
    // An entry "/" would cover every absolute path, so it is not added. A path already listed
    // leaves the list unchanged.
    if (entry == "/" || std::find(paths.begin(), paths.end(), entry) != paths.end())
        return *this;
    ProtectedPathList result = *this;
    result.paths.push_back(entry);
    std::sort(result.paths.begin(), result.paths.end());
    return result;
}

ProtectedPathList ProtectedPathList::removing(const std::string& path) const
{
    // No tilde is expanded here, so pass the entry in its full form; repeats of it are all
    // removed.
    const std::string entry = EngineGuard::normalise(path);
    ProtectedPathList result = *this;
    std::erase(result.paths, entry);
    return result;
}

std::optional<std::string> ProtectedPathList::save() const
{
    if (!fileURL)
        return std::nullopt;
    const std::filesystem::path file(*fileURL);
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return "Cannot create the folder " + file.parent_path().string() + ": " + error.message();

    // The text is rebuilt from the header and the entries alone, so other comment lines a user
    // wrote are not carried over.
    std::string text = fileHeader();
    for (const auto& path : paths)
        text += path + "\n";
    return writeFileAtomically(*fileURL, text);
}

// Also true for a path inside a listed folder, ignoring ASCII letter case. The path is not
// normalised here, so pass it normalised.
bool ProtectedPathList::contains(const std::string& path) const
{
    // One question: the guard prepares its index once for all of its decisions.
    return ProtectedPathIndex(paths).covers(ProtectedPathIndex::comparable(path));
}

} // namespace vexo
