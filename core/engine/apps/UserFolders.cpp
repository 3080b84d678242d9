#include "core/engine/apps/UserFolders.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace vexo {

namespace {

// The file is a few lines; anything much larger is not what the desktop wrote.
constexpr std::size_t maximumUserDirsBytes = 64 * 1024;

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

    if (const auto text = file ? readRegularFile(*file, maximumUserDirsBytes).bytes : std::nullopt) {
        std::string_view rest = *text;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            if (auto found = folderLine(rest.substr(0, end), realHome))
                named.push_back(std::move(*found));
            rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
        }
    }

    UserFolders folders;
    for (const auto& [key, folder] : named) {
        std::vector<std::string> forms = { folder };
        if (const auto real = realPath(folder); real && EngineGuard::normalise(*real) != folder)
            forms.push_back(EngineGuard::normalise(*real));
        for (const std::string& form : forms) {
            // The home itself is how the file says there is no such folder.
            if (form == realHome || form == "/")
                continue;
            add(folders.folders, form);
            if (key == "XDG_DOWNLOAD_DIR")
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
