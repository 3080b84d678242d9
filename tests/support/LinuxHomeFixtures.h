#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexo::test {

// A home shaped like a Linux desktop's, small: Chromium browsers in several
// channels and Firefox with their profiles, pip, Go, Yarn, pnpm, npm, Cargo
// and uv caches, thumbnails, VS Code, VSCodium and Slack, Steam (with
// ~/.steam/steam a link to it) and Minecraft, Flatpak and Snap applications
// with their caches beside their data, the X server's logs, user data that
// programs keep in ~/.cache, a designer's editing, meeting and Electron
// programs and a scientist's conda, minikube, TeX Live, virtual machines and
// MATLAB with their projects, databases, autosaves and environments, a
// Trash, and the user's own files, settings and keys beside them.
struct LinuxHome {
    std::filesystem::path home;
    // Home-relative files that a cleanup of the default selection removes,
    // each with the bytes it takes on disk, and the target that cleans it.
    struct CacheFile {
        std::string path;
        std::int64_t bytes = 0;
        std::string targetID;
    };
    std::vector<CacheFile> caches;
    // Home-relative files that belong to the user or to a program's state:
    // profiles, settings, cookies, logins, extensions, games, saves, keys.
    std::vector<std::string> kept;
    // Home-relative files inside the cleaned locations that are not caches
    // (user data kept in cache folders, a running Flatpak's /tmp): no cleanup
    // changes them.
    std::vector<std::string> keptInCaches;
    // The folders the cleanup may change (home-relative); every other file
    // of the home must stay as it was.
    std::vector<std::string> cleanedLocations;

    std::int64_t cacheBytes() const;
};

LinuxHome buildLinuxHome(const std::filesystem::path& home);

// Every regular file and link of `home` outside `excluded` (home-relative
// folders), with its contents (a link: "-> " and its target).
std::map<std::string, std::string> contentsOutside(
    const std::filesystem::path& home, const std::vector<std::string>& excluded);

} // namespace vexo::test
