// Games' places: Steam's folders, the temporary folders of the Wine prefixes
// launchers make, and what game engines write of their own: Unity's player
// logs, Unreal's logs and crash reports beside a game's settings, Paradox's
// games' logs and crash dumps, Proton's logs.
#include "core/engine/catalog/GameLocations.h"

#include <string_view>

namespace vexo::EngineCatalog {
namespace {

using Layout = LayoutFolders::Layout;

// Where launchers make Wine prefixes: Wine's own default, every Steam
// folder's Proton prefixes, the game folders Lutris and Heroic make in
// ~/Games (a game's own folder, or one level below it; with Proton a
// prefix is the game folder's "pfx"), Heroic's older and current prefix
// folders, and Bottles' bottles, native and Flatpak. What a launcher's
// settings name elsewhere is not looked for.
std::vector<std::string> winePrefixPlaces()
{
    std::vector<std::string> places { ".wine" };
    for (const std::string& steam : steamFolders())
        places.push_back(steam + "/steamapps/compatdata/*/pfx");
    for (const char* place : { "Games/*", "Games/*/*", "Games/Heroic/Prefixes/*", "Games/Heroic/Prefixes/default/*",
             "Games/Heroic/Prefixes/default/*/pfx", ".local/share/bottles/bottles/*",
             ".var/app/com.usebottles.bottles/data/bottles/bottles/*" })
        places.emplace_back(place);
    return places;
}

// A prefix's temporary folders: each Windows user's TEMP (AppData/Local/Temp
// in today's profile layout; Temp, or Local Settings/Temp, in the profiles
// of older prefixes) and the system's, C:\windows\temp. Everything else in a
// prefix stays: the registry, the programs, the saves under AppData and in
// Documents. The users' Documents, Desktop and the like, and dosdevices'
// drive letters, are links into the home and to /: never followed.
LayoutFolders winePrefixTemporaryFolders()
{
    return { Layout::winePrefix, winePrefixPlaces(),
        { "drive_c/users/*/AppData/Local/Temp", "drive_c/users/*/Temp", "drive_c/users/*/Local Settings/Temp",
            "drive_c/windows/temp" },
        true };
}

// An Unreal game's Saved folder: natively in ~/.config/Epic/<game>, and in a
// Wine prefix in the Windows user's AppData/Local/<game>. Only a Saved that
// holds the game's Config is one; its SaveGames beside stay.
LayoutFolders unrealSaved(std::string inside)
{
    std::vector<std::string> places = withSandboxedCopies({ ".config/Epic/*/Saved" });
    for (const std::string& prefix : winePrefixPlaces())
        places.push_back(prefix + "/drive_c/users/*/AppData/Local/*/Saved");
    return { Layout::unrealSaved, std::move(places), { std::move(inside) } };
}

// Paradox's games keep their logs and crash dumps in their folder beside
// the saves, mods and settings, which stay.
std::vector<std::string> paradoxFolders(std::string_view name)
{
    return withSandboxedCopies({ ".local/share/Paradox Interactive/*/" + std::string(name) });
}

// Files alone, in folders that hold more: Unity's player logs beside a
// game's preferences and saves, and the logs Proton writes into the home
// (PROTON_LOG: "steam-<app id>.log"), also into the home Steam's Flatpak
// gives its games.
std::vector<FileItems> engineLogFiles()
{
    std::vector<FileItems> files;
    for (std::string& folder : withSandboxedCopies({ ".config/unity3d/*/*" }))
        files.push_back({ std::move(folder), { "Player.log", "Player-prev.log" } });
    for (const char* home : { "", ".var/app/com.valvesoftware.Steam" })
        files.push_back({ home, { "steam-[0-9]*.log" } });
    return files;
}

} // namespace

const std::vector<std::string>& steamFolders()
{
    static const std::vector<std::string> folders { ".local/share/Steam", ".steam/debian-installation", ".steam/steam",
        ".var/app/com.valvesoftware.Steam/.local/share/Steam" };
    return folders;
}

// The Wine prefixes' temporary files are the user's, so a user target takes
// them rather than the administrator's temporary files: the one that
// promises games' and media programs' leftovers while their games and saves
// stay.
std::vector<LinuxLocations> gamePlaces()
{
    return {
        { .targetID = "game-media-caches", .layoutFolders = { winePrefixTemporaryFolders() } },
        { .targetID = "user-logs",
            .homePaths = paradoxFolders("logs"),
            .fileItems = engineLogFiles(),
            .layoutFolders = { unrealSaved("Logs") } },
        { .targetID = "diagnostic-reports",
            .homePaths = paradoxFolders("crashes"),
            .layoutFolders = { unrealSaved("Crashes") } },
    };
}

} // namespace vexo::EngineCatalog
