// Where emulators, game launchers and audio and video programs keep what the
// targets clean. Their saves, save states, memory cards, BIOS and keys, mods,
// instances, settings, credentials and the user's sessions and projects are
// in no place here. A folder with a name anyone might give ("logs", "cache")
// counts only beside the program's own file (ProgramFolders).
#include "core/engine/catalog/LinuxTableParts.h"

#include <utility>

namespace vexo::EngineCatalog {
namespace {

// Each entry, then its copies inside Flatpak and Snap applications' folders
// where its folder has them (withSandboxedCopies).
template <typename Entry> std::vector<Entry> entriesWithSandboxedCopies(const std::vector<Entry>& entries)
{
    std::vector<Entry> copies;
    for (const Entry& entry : entries) {
        for (std::string& folder : withSandboxedCopies(std::vector<std::string> { entry.folder })) {
            Entry copy = entry;
            copy.folder = std::move(folder);
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}

} // namespace

std::vector<LinuxLocations> emulatorAndLauncherPlaces()
{
    std::vector<ProgramFolders> programs = entriesWithSandboxedCopies(std::vector<ProgramFolders> {
        // Its logs and each game's compiled shaders and code; the saves
        // (bis), keys and firmware (system), mods and profiles stay.
        { ".config/Ryujinx", { "Config.json" }, { "Logs", "games/*/cache" } },
        // The memory cards, save states, BIOS, snapshots and cheats stay.
        // PCSX2 1.6 named its settings PCSX2_ui.ini.
        { ".config/PCSX2", { "inis/PCSX2.ini", "inis/PCSX2_ui.ini" }, { "cache", "logs" } },
        { ".config/retroarch", { "retroarch.cfg" }, { "logs" } },
        // Prism Launcher's downloads and logs; its instances, libraries and
        // accounts stay.
        { ".local/share/PrismLauncher", { "prismlauncher.cfg" }, { "cache", "logs" } },
        // Each instance's game logs and crash reports, in "minecraft", or
        // ".minecraft" for instances older releases made; its worlds, mods,
        // shader packs and options stay.
        { ".local/share/PrismLauncher/instances/*", { "instance.cfg" },
            { "minecraft/logs", "minecraft/crash-reports", ".minecraft/logs", ".minecraft/crash-reports" } },
        // Heroic's game pictures and its copies of the stores' libraries,
        // fetched again; the games' settings and the stores' logins stay.
        { ".config/heroic", { "config.json" }, { "images-cache", "store_cache" } },
        // Bottles' downloads of runners and components; the bottles stay.
        { ".local/share/bottles", { "data.yml", "library.yml" }, { "temp" } },
    });
    std::vector<FileItems> files = entriesWithSandboxedCopies(std::vector<FileItems> {
        // Dolphin's log; the data folder beside it holds the saves.
        { ".local/share/dolphin-emu/Logs", logNames() },
        // The index of Prism Launcher's downloads, made again as they are
        // checked.
        { ".local/share/PrismLauncher", { "metacache" } },
        // The log of each game's last run; the game's settings beside it stay.
        { ".config/heroic/GamesConfig", { "*-lastPlay.log" } },
    });
    // Dolphin's folder before it followed XDG, still used when it is there.
    files.push_back({ ".dolphin-emu/Logs", logNames() });
    // The Minecraft launcher's own logs, beside its settings, accounts and
    // credentials, which stay.
    files.push_back({ ".minecraft", { "launcher_log.txt", "launcher_cef_log.txt" } });
    return {
        { .targetID = "game-media-caches", .fileItems = std::move(files), .programFolders = std::move(programs) }
    };
}

std::vector<LinuxLocations> mediaProgramPlaces()
{
    // Bitwig Studio's folder is told by its settings ("prefs/5.2.prefs"); the
    // projects, library and licence stay.
    const std::vector<std::string> bitwigSettings { "prefs/*.prefs" };

    // Shotcut's proxy clips and thumbnails, made again from the media; the
    // autosaves, presets and profiles beside them stay.
    std::vector<std::string> caches = withSandboxedCopies(
        { ".local/share/Meltytech/Shotcut/proxies", ".local/share/Meltytech/Shotcut/thumbnails" });
    // ReaPack's copies of its repositories' indexes, in REAPER's folder,
    // which ReaPack's settings tell; the installed packages stay.
    std::vector<ProgramFolders> cachePrograms = entriesWithSandboxedCopies(
        std::vector<ProgramFolders> { { ".config/REAPER", { "reapack.ini" }, { "ReaPack/cache" } } });
    cachePrograms.push_back({ ".BitwigStudio", bitwigSettings, { "cache" } });

    std::vector<FileItems> logFiles = entriesWithSandboxedCopies(std::vector<FileItems> {
        // Written again on every run.
        { ".local/share/Meltytech/Shotcut", { "shotcut-log.txt" } },
        { ".local/share/MuseScore/MuseScore4/logs", logNames() },
    });
    logFiles.push_back({ ".log/jack", logNames() });
    logFiles.push_back({ ".hydrogen", { "hydrogen.log" } });

    // LibreOffice's crash dumps, beside the profile (user), which stays.
    std::vector<ProgramFolders> crashPrograms = entriesWithSandboxedCopies(
        std::vector<ProgramFolders> { { ".config/libreoffice/4", { "user/registrymodifications.xcu" }, { "crash" } } });
    // Bitwig's audio engine's report of its last crash and its Java
    // machine's.
    const std::vector<FileItems> crashFiles { { ".BitwigStudio",
        { "BITWIG_ENGINE_CRASH.txt", "bitwig-studio-jvm-crash.log" } } };

    return {
        { .targetID = "user-logs",
            .fileItems = std::move(logFiles),
            .programFolders = { { ".BitwigStudio", bitwigSettings, { "log" } } } },
        { .targetID = "diagnostic-reports", .fileItems = crashFiles, .programFolders = std::move(crashPrograms) },
        { .targetID = "game-media-caches", .homePaths = std::move(caches), .programFolders = std::move(cachePrograms) },
    };
}

} // namespace vexo::EngineCatalog
