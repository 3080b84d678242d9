#include "core/engine/apps/UserFolders.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/Descriptor.h"
#include "core/platform/PathLookup.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

namespace {

// The desktop writes a few short lines. A line longer than this (a long
// comment) is passed over, and reading stops after the second bound, keeping
// every folder read up to there: the protection of the folders named before
// is never lost to what comes after them.
constexpr std::size_t maximumLineBytes = 16 * 1024;
constexpr std::size_t maximumUserDirsBytes = 4 * 1024 * 1024;

// Hands each line of the regular file at `path` (without its line feed) to
// `onLine`, reading in blocks. Opened without blocking, so a FIFO put in the
// file's place is passed over rather than waited on; anything but a regular
// file gives no lines.
void forEachLine(const std::string& path, const std::function<void(std::string_view)>& onLine)
{
    const posix::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    std::array<char, 65536> buffer {};
    std::string line;
    bool isOverlong = false;
    std::size_t total = 0;
    while (total < maximumUserDirsBytes) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        total += static_cast<std::size_t>(count);
        std::string_view block(buffer.data(), static_cast<std::size_t>(count));
        while (!block.empty()) {
            const std::size_t end = block.find('\n');
            const std::string_view part = block.substr(0, end);
            if (!isOverlong && line.size() + part.size() <= maximumLineBytes)
                line.append(part);
            else {
                isOverlong = true;
                line.clear();
            }
            if (end == std::string_view::npos)
                break;
            if (!isOverlong)
                onLine(line);
            line.clear();
            isOverlong = false;
            block.remove_prefix(end + 1);
        }
    }
    // A last line without a line feed, when the file ended there.
    if (!isOverlong && !line.empty() && total < maximumUserDirsBytes)
        onLine(line);
}

// The value as the shell would read it: a double-quoted text with its
// backslash escapes undone, or a bare word.
std::optional<std::string> unquoted(std::string_view value)
{
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.remove_suffix(1);
    if (value.empty() || value.front() != '"')
        return value.empty() ? std::nullopt : std::optional<std::string>(value);
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"')
            return text;
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        text += value[i];
    }
    return std::nullopt; // no closing quote
}

// One "XDG_<NAME>_DIR=value" line: the key and the folder it names.
std::optional<std::pair<std::string, std::string>> folderLine(std::string_view line, const std::string& home)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    const auto equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos)
        return std::nullopt;
    const std::string key(line.substr(0, equals));
    if (!key.starts_with("XDG_") || !key.ends_with("_DIR"))
        return std::nullopt;
    const auto value = unquoted(line.substr(equals + 1));
    if (!value)
        return std::nullopt;
    std::string folder;
    constexpr std::string_view homeVariable = "$HOME";
    if (value->starts_with(homeVariable)
        && (value->size() == homeVariable.size() || (*value)[homeVariable.size()] == '/'))
        folder = home + value->substr(homeVariable.size());
    else if (value->starts_with('/'))
        folder = *value;
    else
        return std::nullopt;
    return std::pair { key, EngineGuard::normalise(folder) };
}

void add(std::vector<std::string>& folders, const std::string& folder)
{
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
}

// The folders of the default names, and of the file's lines when `file` is given.
UserFolders userFolders(const std::string& home, const std::optional<std::string>& file)
{
    const std::string realHome = EngineGuard::normalise(resolvedHome(home));
    std::vector<std::pair<std::string, std::string>> named;
    for (const char* name :
        { "Desktop", "Documents", "Downloads", "Music", "Pictures", "Public", "Templates", "Videos" })
        named.emplace_back(std::string(name) == "Downloads" ? "XDG_DOWNLOAD_DIR" : "", realHome + "/" + name);

    if (file) {
        forEachLine(*file, [&](std::string_view line) {
            if (auto found = folderLine(line, realHome))
                named.push_back(std::move(*found));
        });
    }

    // Each named folder as written and where it really is.
    std::vector<std::pair<std::string, std::vector<std::string>>> formsOf;
    for (const auto& [key, folder] : named) {
        std::vector<std::string> forms = { folder };
        if (const auto real = realPath(folder); real && EngineGuard::normalise(*real) != folder)
            forms.push_back(EngineGuard::normalise(*real));
        formsOf.emplace_back(key, std::move(forms));
    }
    // A download folder lets a program unpacked in it have a folder of its
    // own; not when it is also the home or another user folder (downloads
    // saved to Documents), whose files are the user's.
    std::vector<std::string> notDownloads = { pathtext::lowercased(realHome), "/" };
    for (const auto& [key, forms] : formsOf) {
        if (key != "XDG_DOWNLOAD_DIR") {
            for (const std::string& form : forms)
                notDownloads.push_back(pathtext::lowercased(form));
        }
    }
    const auto isAlsoOther = [&notDownloads](const std::vector<std::string>& forms) {
        return std::any_of(forms.begin(), forms.end(), [&notDownloads](const std::string& form) {
            return std::find(notDownloads.begin(), notDownloads.end(), pathtext::lowercased(form))
                != notDownloads.end();
        });
    };

    UserFolders folders;
    for (const auto& [key, forms] : formsOf) {
        const bool isDownloads = key == "XDG_DOWNLOAD_DIR" && !isAlsoOther(forms);
        for (const std::string& form : forms) {
            // The home itself is how the file says there is no such folder.
            if (form == realHome || form == "/")
                continue;
            add(folders.folders, form);
            if (isDownloads)
                add(folders.downloads, form);
        }
    }
    return folders;
}

} // namespace

UserFolders readUserFolders(const std::string& home, const std::string& configHome)
{
    const std::string config = configHome.empty() ? resolvedHome(home) + "/.config" : configHome;
    return userFolders(home, config + "/user-dirs.dirs");
}

UserFolders defaultUserFolders(const std::string& home)
{
    return userFolders(home, std::nullopt);
}

} // namespace vexo
