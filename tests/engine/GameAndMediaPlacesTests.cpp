#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexo {
namespace {

using Clock = std::chrono::system_clock;

// One file of a fixture home, and the target that offers it; none for a file
// that must stay.
struct Place {
    std::string path;
    std::string targetID;
};

// A symbolic link of a fixture home and where it leads, both home-relative.
struct Link {
    std::string path;
    std::string target;
};

// Builds a home of `places` (and `links`) and previews the default
// selection's user targets over it: a file a target should offer lies inside
// exactly one item, of that target; any other file inside none.
void expectOfferedAsListed(const std::vector<Place>& places, const std::vector<Link>& links = {})
{
    test::TempDir temp;
    test::TempDir systemRoot;
    const std::string home = temp.makeDir("home").string();
    for (const Place& place : places)
        test::writeBytes(home + "/" + place.path, 3000);
    for (const Link& link : links) {
        std::filesystem::create_directories(std::filesystem::path(home + "/" + link.path).parent_path());
        std::filesystem::create_directory_symlink(home + "/" + link.target, home + "/" + link.path);
    }

    const EngineGuard guard(home);
    const std::set<std::string> selected = EngineCatalog::defaultEnabledTargetIDs();
    std::vector<EngineScanResult> scans;
    for (const EngineTarget& target : EngineCatalog::userTargets()) {
        if (selected.contains(target.id))
            scans.push_back(EngineScanner::scan(
                target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, systemRoot.str()));
    }
    for (const Place& place : places) {
        const std::string path = home + "/" + place.path;
        std::vector<std::string> holders;
        for (const EngineScanResult& scan : scans) {
            for (const EngineScanItem& item : scan.items) {
                if (path == item.url || path.starts_with(item.url + "/"))
                    holders.push_back(scan.targetID);
            }
        }
        const std::vector<std::string> expected
            = place.targetID.empty() ? std::vector<std::string> {} : std::vector<std::string> { place.targetID };
        EXPECT_EQ(holders, expected) << place.path;
    }
}

TEST(GameAndMediaPlacesTest, EmulatorsAndLaunchersOfferTheirCachesAndLogsOnlyBesideTheirOwnFiles)
{
    const std::string games = "game-media-caches";
    const std::string prism = ".local/share/PrismLauncher";
    expectOfferedAsListed({
        // Ryujinx: its logs and each game's compiled code and shaders, natively
        // and in its Flatpak; the saves, keys, firmware and mods stay.
        { ".config/Ryujinx/Config.json", "" },
        { ".config/Ryujinx/Logs/Ryujinx_1.1.1403_2026-01-02_10-00-00.log", games },
        { ".config/Ryujinx/games/0100f2c0115b6000/cache/cpu/0/0100f2c0115b6000.cache", games },
        { ".config/Ryujinx/games/0100f2c0115b6000/cache/shader/shared.data", games },
        { ".config/Ryujinx/bis/user/save/0000000000000001/0/progress.sav", "" },
        { ".config/Ryujinx/bis/system/Contents/registered/0a1b.nca/00", "" },
        { ".config/Ryujinx/system/prod.keys", "" },
        { ".config/Ryujinx/mods/contents/0100f2c0115b6000/60fps/exefs/main.npdm", "" },
        { ".var/app/org.ryujinx.Ryujinx/config/Ryujinx/Config.json", "" },
        { ".var/app/org.ryujinx.Ryujinx/config/Ryujinx/Logs/Ryujinx.log", games },
        // PCSX2: memory cards, save states, BIOS and snapshots stay.
        { ".config/PCSX2/inis/PCSX2.ini", "" },
        { ".config/PCSX2/cache/gamelist.cache", games },
        { ".config/PCSX2/logs/emulog.txt", games },
        { ".config/PCSX2/memcards/Mcd001.ps2", "" },
        { ".config/PCSX2/sstates/SLUS-20946 (3D6AB9E5).00.p2s", "" },
        { ".config/PCSX2/bios/scph39001.bin", "" },
        { ".config/PCSX2/snaps/shot_0001.png", "" },
        // Dolphin's log, in its XDG data folder, its Flatpak's and its older
        // folder; the memory cards, the Wii's saves and the save states stay.
        { ".local/share/dolphin-emu/Logs/dolphin.log", games },
        { ".local/share/dolphin-emu/GC/MemoryCardA.USA.raw", "" },
        { ".local/share/dolphin-emu/Wii/title/00010000/52534245/data/banner.bin", "" },
        { ".local/share/dolphin-emu/StateSaves/GALE01.s01", "" },
        { ".config/dolphin-emu/Dolphin.ini", "" },
        { ".var/app/org.DolphinEmu.dolphin-emu/data/dolphin-emu/Logs/dolphin.log", games },
        { ".dolphin-emu/Config/Dolphin.ini", "" },
        { ".dolphin-emu/Logs/dolphin.log", games },
        // RetroArch: its logs; the saves, states and BIOS stay.
        { ".config/retroarch/retroarch.cfg", "" },
        { ".config/retroarch/logs/retroarch__2026_01_02__10_00_00.log", games },
        { ".config/retroarch/saves/Chrono Trigger.srm", "" },
        { ".config/retroarch/states/Chrono Trigger.state1", "" },
        { ".config/retroarch/system/scph5501.bin", "" },
        // A RetroArch Flatpak's folder without its settings says nothing.
        { ".var/app/org.libretro.RetroArch/config/retroarch/logs/retroarch.log", "" },
        // Prism Launcher: its cache, logs and downloads' index, and each
        // instance's game logs and crash reports ("minecraft" or the older
        // ".minecraft"); worlds, mods, shader packs, options and accounts stay.
        { prism + "/prismlauncher.cfg", "" },
        { prism + "/accounts.json", "" },
        { prism + "/cache/https/api.modrinth.com/0a1b", games },
        { prism + "/metacache", games },
        { prism + "/logs/PrismLauncher-0.log", games },
        { prism + "/instances/Fabulously Optimized/instance.cfg", "" },
        { prism + "/instances/Fabulously Optimized/mmc-pack.json", "" },
        { prism + "/instances/Fabulously Optimized/minecraft/logs/latest.log", games },
        { prism + "/instances/Fabulously Optimized/minecraft/crash-reports/crash-2026-01-02_10.00.00-client.txt",
            games },
        { prism + "/instances/Fabulously Optimized/minecraft/saves/World/level.dat", "" },
        { prism + "/instances/Fabulously Optimized/minecraft/mods/sodium-fabric-0.6.jar", "" },
        { prism + "/instances/Fabulously Optimized/minecraft/shaderpacks/ComplementaryReimagined.zip", "" },
        { prism + "/instances/Fabulously Optimized/minecraft/options.txt", "" },
        { prism + "/instances/Old Beta/instance.cfg", "" },
        { prism + "/instances/Old Beta/.minecraft/logs/latest.log", games },
        // A folder in instances that is no instance: its logs stay.
        { prism + "/instances/notes/minecraft/logs/latest.log", "" },
        { ".var/app/org.prismlauncher.PrismLauncher/data/PrismLauncher/prismlauncher.cfg", "" },
        { ".var/app/org.prismlauncher.PrismLauncher/data/PrismLauncher/logs/PrismLauncher-0.log", games },
        { ".var/app/org.prismlauncher.PrismLauncher/data/PrismLauncher/instances/Vanilla/instance.cfg", "" },
        { ".var/app/org.prismlauncher.PrismLauncher/data/PrismLauncher/instances/Vanilla/minecraft/logs/debug.log",
            games },
        // The Minecraft launcher's logs; its settings, accounts and
        // credentials stay.
        { ".minecraft/launcher_log.txt", games },
        { ".minecraft/launcher_cef_log.txt", games },
        { ".minecraft/launcher_profiles.json", "" },
        { ".minecraft/launcher_accounts.json", "" },
        { ".minecraft/launcher_msa_credentials.bin", "" },
        { ".minecraft/launcher_settings.json", "" },
        // Heroic: game pictures, the stores' libraries and the last run's
        // log; each game's settings and the stores' logins stay.
        { ".config/heroic/config.json", "" },
        { ".config/heroic/images-cache/0a1b2c3d", games },
        { ".config/heroic/store_cache/legendary_library.json", games },
        { ".config/heroic/GamesConfig/Fortnite-lastPlay.log", games },
        { ".config/heroic/GamesConfig/Fortnite.json", "" },
        { ".config/heroic/legendaryConfig/legendary/user.json", "" },
        { ".var/app/com.heroicgameslauncher.hgl/config/heroic/config.json", "" },
        { ".var/app/com.heroicgameslauncher.hgl/config/heroic/images-cache/4e5f", games },
        // Bottles' downloads, natively and in its Flatpak; the bottles and
        // runners stay.
        { ".local/share/bottles/data.yml", "" },
        { ".local/share/bottles/temp/dxvk-2.3.tar.gz", games },
        { ".local/share/bottles/bottles/Games/bottle.yml", "" },
        { ".local/share/bottles/runners/soda-7.0-9/bin/wine", "" },
        { ".var/app/com.usebottles.bottles/data/bottles/library.yml", "" },
        { ".var/app/com.usebottles.bottles/data/bottles/temp/soda-7.0-9.tar.xz", games },
        // Steam's friends' pictures; its logins stay.
        { ".local/share/Steam/config/avatarcache/0a1b2c3d.png", games },
        { ".local/share/Steam/config/loginusers.vdf", "" },
        // A server the user runs, and their own cache and logs folders.
        { "Games/mc-server/logs/latest.log", "" },
        { "Games/mc-server/crash-reports/crash-2026-01-02_10.00.00-server.txt", "" },
        { "Games/mc-server/server.properties", "" },
        { "Games/emulation/cache/notes.txt", "" },
        { "Games/emulation/logs/speedrun.log", "" },
    });
}

// A link in a program's folder leads elsewhere: neither what it leads to nor
// a settings file reached through one makes that place the program's.
TEST(GameAndMediaPlacesTest, ALinkNeverMakesAProgramsFolder)
{
    expectOfferedAsListed(
        {
            { ".config/retroarch/retroarch.cfg", "" },
            { "Documents/journal/2026-01-02.log", "" },
            { "Dotfiles/pcsx2/PCSX2.ini", "" },
            { ".config/PCSX2/cache/gamelist.cache", "" },
            { ".config/Ryujinx/Config.json", "" },
            { "Games/shaders/0100f2c0115b6000/cache/shared.data", "" },
        },
        {
            { ".config/retroarch/logs", "Documents/journal" },
            { ".config/PCSX2/inis", "Dotfiles/pcsx2" },
            { ".config/Ryujinx/games", "Games/shaders" },
        });
}

TEST(GameAndMediaPlacesTest, AudioAndVideoProgramsOfferTheirCachesLogsAndCrashDumpsAndKeepTheSessions)
{
    const std::string games = "game-media-caches";
    const std::string logs = "user-logs";
    const std::string crashes = "diagnostic-reports";
    expectOfferedAsListed({
        // Shotcut: proxies, thumbnails and its log; autosaves, presets and
        // its database stay.
        { ".local/share/Meltytech/Shotcut/proxies/clip-0001.mp4", games },
        { ".local/share/Meltytech/Shotcut/thumbnails/0a1b2c.png", games },
        { ".local/share/Meltytech/Shotcut/shotcut-log.txt", logs },
        { ".local/share/Meltytech/Shotcut/autosave/Film.mlt", "" },
        { ".local/share/Meltytech/Shotcut/presets/export/YouTube", "" },
        { ".local/share/Meltytech/Shotcut/db.sqlite3", "" },
        { ".config/Meltytech/Shotcut.conf", "" },
        // Bitwig Studio: its cache, logs and crash reports, beside its
        // settings; the projects with their recordings stay.
        { ".BitwigStudio/prefs/5.2.prefs", "" },
        { ".BitwigStudio/cache/index/0a1b.idx", games },
        { ".BitwigStudio/log/BitwigStudio.log", logs },
        { ".BitwigStudio/log/engine.log", logs },
        { ".BitwigStudio/BITWIG_ENGINE_CRASH.txt", crashes },
        { ".BitwigStudio/bitwig-studio-jvm-crash.log", crashes },
        { ".BitwigStudio/licenses/bitwig.license", "" },
        { "Bitwig Studio/Projects/Song/Song.bwproject", "" },
        { "Bitwig Studio/Projects/Song/recordings/Audio 1.wav", "" },
        { "Bitwig Studio/Projects/Song/bounce/Mix.wav", "" },
        // MuseScore's logs (and in its Flatpak); the scores stay.
        { ".local/share/MuseScore/MuseScore4/logs/MuseScore_260102_100000.log", logs },
        { ".var/app/org.musescore.MuseScore/data/MuseScore/MuseScore4/logs/MuseScore_260102_110000.log", logs },
        { ".local/share/MuseScore/MuseScore4/workspaces/Default.mws", "" },
        { "Documents/MuseScore4/Scores/Nocturne.mscz", "" },
        // ReaPack's copies of its repositories' indexes; REAPER's settings,
        // ReaPack's database and the installed scripts stay.
        { ".config/REAPER/reaper.ini", "" },
        { ".config/REAPER/reapack.ini", "" },
        { ".config/REAPER/ReaPack/cache/ReaTeam Extensions.xml", games },
        { ".config/REAPER/ReaPack/registry.db", "" },
        { ".config/REAPER/Scripts/ReaTeam Scripts/Items Editing/split.lua", "" },
        // JACK's and Hydrogen's logs; their settings and songs stay.
        { ".log/jack/jackdbus.log", logs },
        { ".config/jack/conf.xml", "" },
        { ".hydrogen/hydrogen.log", logs },
        { ".hydrogen/hydrogen.conf", "" },
        { ".hydrogen/data/songs/Beat.h2song", "" },
        // LibreOffice's crash dumps, natively and in its Flatpak; the
        // profile and its autosaves stay, and a crash folder without a
        // profile beside it says nothing.
        { ".config/libreoffice/4/user/registrymodifications.xcu", "" },
        { ".config/libreoffice/4/user/backup/Letter_0.odt", "" },
        { ".config/libreoffice/4/crash/2a3b4c5d.dmp", crashes },
        { ".config/libreoffice/4/crash/dump.ini", crashes },
        { ".var/app/org.libreoffice.LibreOffice/config/libreoffice/4/user/registrymodifications.xcu", "" },
        { ".var/app/org.libreoffice.LibreOffice/config/libreoffice/4/crash/6e7f.dmp", crashes },
        { "snap/libreoffice/330/.config/libreoffice/4/crash/8a9b.dmp", "" },
        // The sessions and projects: audio, peaks, undo history, backups and
        // pending state, and a musician's own cache and logs folders.
        { "Ardour/Song/Song.ardour", "" },
        { "Ardour/Song/Song.ardour.bak", "" },
        { "Ardour/Song/Song.history", "" },
        { "Ardour/Song/Song.pending", "" },
        { "Ardour/Song/interchange/Song/audiofiles/Audio 1-1.wav", "" },
        { "Ardour/Song/peaks/Audio 1-1.peak", "" },
        { "Documents/REAPER Media/Song/Song.RPP", "" },
        { "Documents/REAPER Media/Song/Song.RPP-bak", "" },
        { "Documents/REAPER Media/Song/Audio/Guitar.wav", "" },
        { "Documents/REAPER Media/Song/Audio/Guitar.wav.reapeaks", "" },
        { "Music/Sessions/Live/cache/render-0001.wav", "" },
        { "Music/Sessions/Live/logs/set.log", "" },
    });
}

TEST(GameAndMediaPlacesTest, ChromiumFromItsSnapIsCleanedAsANativeProfile)
{
    const std::string engine = "browser-engine-caches";
    const std::string profile = "snap/chromium/common/chromium";
    expectOfferedAsListed({
        // Its disk caches have Chromium's shape, which tells its folder.
        { profile + "/Local State", "" },
        { profile + "/Default/Preferences", "" },
        { profile + "/Default/GPUCache/index", engine },
        { profile + "/Default/GPUCache/data_0", engine },
        { profile + "/Default/Code Cache/js/index", engine },
        { profile + "/Default/Code Cache/js/index-dir/the-real-index", engine },
        { profile + "/Default/DawnWebGPUCache/data_1", engine },
        { profile + "/GrShaderCache/index", engine },
        { profile + "/GrShaderCache/data_0", engine },
        { profile + "/ShaderCache/data_1", engine },
        { profile + "/component_crx_cache/0a1b2c.crx3", engine },
        { profile + "/Crash Reports/completed/3c4d.dmp", engine },
        { profile + "/Crash Reports/pending/5e6f.dmp", "diagnostic-reports" },
        { profile + "/Crash Reports/settings.dat", "" },
        // The profile's own data stays.
        { profile + "/Default/History", "" },
        { profile + "/Default/Login Data", "" },
        { profile + "/Default/Cookies", "" },
        { profile + "/Default/Bookmarks", "" },
        { profile + "/Default/Local Storage/leveldb/000003.log", "" },
        { profile + "/Default/Service Worker/CacheStorage/0a1b/index", "" },
        { profile + "/Default/Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.58.0_0/manifest.json", "" },
        // Its web cache, already found, and a revision's older profile.
        { "snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data/data_0", "chromium-caches" },
        { "snap/chromium/2890/.config/chromium/Default/GPUCache/data_0", engine },
    });
}

} // namespace
} // namespace vexo
