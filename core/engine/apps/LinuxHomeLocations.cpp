#include "core/engine/apps/LinuxApplicationSources.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/PathText.h"

#include <algorithm>
#include <sys/stat.h>
#include <unordered_set>

namespace vexo::EngineUninstaller::linuxapps {

namespace {

// Folders of an installed tree that hold its programs; the application is
// the folder above them.
bool isProgramSubfolder(const std::string& name)
{
    static const std::unordered_set<std::string> names
        = { "bin", "sbin", "libexec", "lib", "lib64", "lib32", "program", "usr" };
    return names.contains(pathtext::lowercased(name));
}

// Folders of the home that hold the programs or files of many applications,
// relative to the home; never one application's own folder.
bool isSharedHomeFolder(const std::string& relative)
{
    static const std::unordered_set<std::string> shared
        = { ".local", ".local/bin", ".local/lib", ".local/opt", ".local/state", ".local/share/applications", ".cache",
              "bin", "opt", "apps", "programs", "tools", "software", "applications" };
    if (shared.contains(pathtext::lowercased(relative)))
        return true;
    const auto& protectedPaths = EngineGuard::protectedHomePaths();
    return std::any_of(protectedPaths.begin(), protectedPaths.end(), [&relative](const std::string& entry) {
        return pathtext::lowercased(entry) == pathtext::lowercased(relative);
    });
}

// Folders that a tool or a package manager fills and keeps track of
// (toolchains, language packages, Flatpak's and Steam's trees), relative to
// the home: neither they nor anything inside them is one program's own.
bool isInToolFolder(const std::string& relative)
{
    static const std::vector<std::string> tools
        = { ".cargo", ".rustup", "go", ".npm", ".npm-global", ".nvm", ".yarn", ".bun", ".deno", ".volta", ".pyenv",
              ".rbenv", ".gem", ".sdkman", ".gradle", ".m2", ".dotnet", ".ghcup", ".cabal", ".stack", ".opam", ".conda",
              "miniconda3", "anaconda3", ".pub-cache", ".local/pipx", ".local/share/pipx", ".local/share/pnpm",
              ".local/share/flatpak", ".var", ".steam", ".local/share/steam", "snap" };
    const std::string lower = pathtext::lowercased(relative);
    return std::any_of(tools.begin(), tools.end(),
        [&lower](const std::string& tool) { return pathtext::isSameOrInside(lower, tool); });
}

// Where the user keeps their own files: a user folder, anything that holds
// one, and anything inside one, but for what lies in a download folder
// (where programs get unpacked) that is not itself in a deeper user folder.
// Letter case is ignored, to be safe either way.
bool isUsersOwnFolder(const std::string& folder, const UserFolders& userFolders)
{
    const std::string lower = pathtext::lowercased(folder);
    const auto isDownloads = [&userFolders](const std::string& lowerUser) {
        return std::any_of(userFolders.downloads.begin(), userFolders.downloads.end(),
            [&lowerUser](const std::string& downloads) { return pathtext::lowercased(downloads) == lowerUser; });
    };
    std::vector<std::string> holders; // the user folders the folder lies in
    for (const std::string& userFolder : userFolders.folders) {
        const std::string lowerUser = pathtext::lowercased(userFolder);
        if (pathtext::isSameOrInside(lowerUser, lower))
            return true;
        if (lower.starts_with(lowerUser + "/"))
            holders.push_back(lowerUser);
    }
    // The deepest user folder around it decides.
    const auto deepest = std::max_element(
        holders.begin(), holders.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return deepest != holders.end() && !isDownloads(*deepest);
}

// A folder of a version-controlled work tree (it or a folder above it, below
// the home, holds .git, .hg or .svn) is the user's project.
bool isInWorkTree(const std::string& folder, const std::string& home)
{
    for (std::string current = folder; current.size() > home.size() && current.starts_with(home + "/");
         current = current.substr(0, current.rfind('/'))) {
        for (const char* name : { "/.git", "/.hg", "/.svn" }) {
            struct stat info { };
            if (::lstat((current + name).c_str(), &info) == 0)
                return true;
        }
    }
    return false;
}

// A program built where the user keeps source code sits in its source tree,
// which is the user's work even without version control: a folder inside
// ~/src, ~/code, ~/projects and the like, or one holding a build file.
bool isSourceTree(const std::string& folder, const std::string& relative)
{
    static const std::unordered_set<std::string> workFolders = { "src", "source", "sources", "code", "dev", "devel",
        "development", "projects", "project", "workspace", "workspaces", "repos", "repositories", "git", "github",
        "gitlab", "work", "build", "builds" };
    if (workFolders.contains(pathtext::lowercased(relative.substr(0, relative.find('/')))))
        return true;
    for (const char* name : { "Makefile", "makefile", "GNUmakefile", "Makefile.am", "CMakeLists.txt", "meson.build",
             "configure.ac", "Cargo.toml", "go.mod", "package.json", "setup.py", "pyproject.toml", "build.gradle",
             "pom.xml", "SConstruct", "build.zig", "stack.yaml", "dune-project" }) {
        struct stat info { };
        if (::lstat((folder + "/" + name).c_str(), &info) == 0)
            return true;
    }
    return false;
}

// The lower-case runs of three or more letters and digits in `text`, pure
// numbers left out.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> found;
    std::string word;
    const auto flush = [&] {
        const bool isNumber = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (word.size() >= 3 && !isNumber)
            found.push_back(word);
        word.clear();
    };
    for (const char c : pathtext::lowercased(text)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            word += c;
        else
            flush();
    }
    flush();
    return found;
}

// Whole words only: "Work" is not "network", nor "Videos" "Video".
bool sharesWord(const std::string& folderName, const std::vector<std::string>& names)
{
    for (const std::string& folderWord : words(folderName)) {
        for (const std::string& name : names) {
            const std::vector<std::string> nameWords = words(name);
            if (std::find(nameWords.begin(), nameWords.end(), folderWord) != nameWords.end())
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> homeApplicationLocation(const std::string& program, const std::string& home,
    const std::vector<std::string>& names, const UserFolders& userFolders)
{
    if (!program.starts_with(home + "/"))
        return std::nullopt;
    std::string folder = pathtext::parentFolder(program);
    if (folder != home && isProgramSubfolder(pathtext::lastComponent(folder)))
        folder = pathtext::parentFolder(folder);
    if (folder == home || !folder.starts_with(home + "/"))
        return program;
    const std::string relative = folder.substr(home.size() + 1);
    if (isSharedHomeFolder(relative) || isInToolFolder(relative) || isUsersOwnFolder(folder, userFolders)
        || isInWorkTree(folder, home) || isSourceTree(folder, relative)
        || !sharesWord(pathtext::lastComponent(folder), names))
        return program;
    return folder;
}

} // namespace vexo::EngineUninstaller::linuxapps
