#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vexo {

// One application found on disk: a bundle, or on Linux what a user installs
// without the package manager, or an application of the system's packages.
struct InstalledApp {
    // How the application is installed, and so how it is removed.
    enum class Kind {
        bundle, // an application bundle (.app folder); moved to the Trash
        appImage, // one AppImage file; moved to the Trash
        flatpak, // a Flatpak application; removed with "flatpak uninstall"
        homeInstall, // a program or folder in the home named by a desktop entry; moved to the Trash
        systemPackage, // a desktop entry of the system's packages; never removed
    };

    // The bundle identifier when the bundle has a usable one, else the
    // bundle's normalised path. Two copies of one application share it.
    std::string id;
    // The bundle's path as the folder listing gave it; the AppImage, the
    // Flatpak installation's app/<id> folder, the home-installed folder or
    // file, or the desktop entry of a system package.
    std::string url;
    std::string name; // display name
    // The bundle identifier; a Flatpak's application id; else the desktop file
    // id of the application's desktop entry.
    std::optional<std::string> bundleID;
    // "CFBundleShortVersionString", "X-AppImage-Version" or the AppStream release.
    std::optional<std::string> version;
    std::int64_t byteCount = 0; // size on disk, every file counted in full
    // Part of the system, never removed here: inside the system's own
    // application folder, a system package, or an AppImage installed for
    // every user.
    bool isSystemOwned = false;
    std::optional<std::chrono::system_clock::time_point> lastUsedAt;
    Kind kind = Kind::bundle;
    // Installed for every user of the machine (a system-wide Flatpak, an
    // AppImage under /opt) rather than in the home.
    bool isSharedInstall = false;
    // The desktop entry's Icon: an icon theme name, or an absolute file.
    std::optional<std::string> icon;
    // A user's menu entry with the desktop file id of a system or Flatpak
    // application's entry, which it shadows: the entry's path. Such a record
    // is the user's launcher, not that application: it has no bundle
    // identifier, so it never takes that application's data or place in the
    // list, and its only leftover is the entry itself.
    std::optional<std::string> launcherEntry;

    bool operator==(const InstalledApp&) const = default;
};

} // namespace vexo

template <> struct std::hash<vexo::InstalledApp> {
    std::size_t operator()(const vexo::InstalledApp& app) const noexcept;
};
