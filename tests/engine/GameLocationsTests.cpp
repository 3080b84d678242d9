// Games' places on a fixture home: the temporary folders of Wine prefixes
// wherever launchers make them, and game engines' logs and crash dumps in
// their own layouts, beside what only looks like them and stays.
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/RecoveryData.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

const std::string usedRecently = "Used in the last 3 day(s), so it may still be needed.";

class GameHome : public ::testing::Test {
protected:
    // A file `days` old, as are the folders made for it.
    void write(const std::string& relative, double days = 30)
    {
        const fs::path path = fs::path(home) / relative;
        test::writeBytes(path, 3000);
        aged.emplace_back(path, days);
    }

    void link(const std::string& relative, const fs::path& to)
    {
        fs::create_directories((fs::path(home) / relative).parent_path());
        fs::create_symlink(to, fs::path(home) / relative);
    }

    // A Wine prefix as Wine makes one: the registry beside the C: drive,
    // the drive letters' links (z: is the whole system), a user whose
    // Documents is a link into the home.
    void prefix(const std::string& relative, const std::string& user = "me")
    {
        for (const char* name : { "system.reg", "user.reg", "userdef.reg", "drive_c/windows/system32/kernel32.dll" })
            keep(relative + "/" + name);
        link(relative + "/dosdevices/c:", "../drive_c");
        link(relative + "/dosdevices/z:", "/");
        if (user == "me")
            link(relative + "/drive_c/users/me/Documents", fs::path(home) / "Documents");
    }

    void keep(const std::string& relative)
    {
        write(relative);
        kept.push_back(relative);
    }

    // Ages what was written, deepest first, once everything is there.
    void ageAll()
    {
        std::sort(aged.begin(), aged.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [path, days] : aged) {
            for (fs::path at = path; at != fs::path(home); at = at.parent_path()) {
                if (!fs::is_symlink(at))
                    test::setTimes(at, test::daysAgo(days), test::daysAgo(days));
            }
        }
    }

    EngineScanResult scan(const std::string& id) const
    {
        const auto& targets = EngineCatalog::userTargets();
        const auto target
            = std::find_if(targets.begin(), targets.end(), [&id](const EngineTarget& each) { return each.id == id; });
        if (target == targets.end())
            throw std::runtime_error("no target " + id);
        return EngineScanner::scan(*target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, root);
    }

    std::string relative(const std::string& path) const { return fs::path(path).lexically_relative(home).string(); }

    test::TempDir dir;
    std::string home = fs::canonical(dir.makeDir("home")).string();
    std::string root = dir.makeDir("root").string();
    EngineGuard guard { home };
    std::vector<std::pair<fs::path, double>> aged;
    std::vector<std::string> kept;
};

TEST_F(GameHome, WinePrefixesOldTemporaryFilesGoWhereverLaunchersPutThemAndNothingElseOfThem)
{
    const std::string wine = ".wine/drive_c/users/me/AppData/Local/Temp/";
    const std::string steam = ".local/share/Steam/steamapps/compatdata/1091500/pfx";
    const std::string flatpakSteam = ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/440/pfx";
    const std::string heroic = "Games/Heroic/Prefixes/default/";
    const std::string bottles = ".local/share/bottles/bottles/Plugins";
    const std::string flatpakBottles = ".var/app/com.usebottles.bottles/data/bottles/bottles/Office";
    for (const std::string& each : { std::string(".wine"), steam, flatpakSteam, std::string("Games/battlenet"),
             heroic + "Hades/pfx", heroic + "Celeste", bottles, flatpakBottles })
        prefix(each, each.find("pfx") == std::string::npos ? "me" : "steamuser");
    link(".steam/steam", "../.local/share/Steam");

    // Each prefix's temporary folders, in every profile layout Wine made.
    write(wine + "is-A1B2C.tmp/setup.tmp");
    write(wine + "vcredist_x64.log", 4);
    write(".wine/drive_c/windows/temp/msi1234.tmp");
    write(steam + "/drive_c/users/steamuser/AppData/Local/Temp/UnityCrashHandler/crash.dmp");
    write(flatpakSteam + "/drive_c/windows/temp/old.tmp");
    write("Games/battlenet/drive_c/users/me/Temp/Battle.net/Agent.log");
    write(heroic + "Hades/pfx/drive_c/users/steamuser/AppData/Local/Temp/hades.tmp");
    write(heroic + "Celeste/drive_c/users/me/Local Settings/Temp/inst.tmp");
    write(bottles + "/drive_c/users/me/AppData/Local/Temp/render.wav");
    write(flatpakBottles + "/drive_c/windows/temp/dd_vcredist.log");
    // Fresh, a document's automatic save, and a link: they stay.
    write(wine + "fresh-download.part", 1);
    write(wine + "Untitled-autosave.rpp");
    link(wine + "to-documents", fs::path(home) / "Documents");

    // What else a prefix holds is the user's: settings, licences, saves,
    // the documents its links lead to.
    for (const std::string& each :
        std::vector<std::string> { ".wine/drive_c/users/me/AppData/Roaming/REAPER/reaper.ini",
            ".wine/drive_c/users/me/AppData/Local/Plugin/license.key", "Documents/song.rpp",
            steam + "/drive_c/users/steamuser/Documents/My Games/Cyberpunk 2077/save.dat",
            steam + "/drive_c/users/steamuser/AppData/Local/CD Projekt Red/settings.json", bottles + "/bottle.yml",
            heroic + "Hades/version" })
        keep(each);
    // Look-alikes: a C: drive without the registry beside it, a prefix
    // nowhere a launcher puts one, one reached through a link, ones whose
    // Temp or C:\windows is a link, the user's own temp folder among their
    // games.
    keep("Games/Extracted/drive_c/windows/temp/old.bin");
    keep("Games/Half/system.reg");
    keep("Games/Half/drive_c/windows/temp/old.bin");
    prefix("Backups/old-prefix");
    keep("Backups/old-prefix/drive_c/windows/temp/old.bin");
    const fs::path elsewhere = dir.makeDir("elsewhere");
    for (const char* file : { "prefix/system.reg", "prefix/user.reg", "prefix/drive_c/windows/temp/old.bin",
             "temp/old.bin", "windows/temp/old.bin" })
        test::writeBytes(elsewhere / file, 100);
    test::ageTree(elsewhere, test::daysAgo(30), test::daysAgo(30));
    link("Games/Linked", elsewhere / "prefix");
    prefix("Games/LinkedTemp");
    link("Games/LinkedTemp/drive_c/users/me/AppData/Local/Temp", elsewhere / "temp");
    keep("Games/LinkedWindows/system.reg");
    keep("Games/LinkedWindows/user.reg");
    link("Games/LinkedWindows/drive_c/windows", elsewhere / "windows");
    keep("Games/MyGame/temp/old.bin");
    ageAll();

    const EngineScanResult result = scan("game-media-caches");
    std::set<std::string> items;
    for (const EngineScanItem& item : result.items)
        items.insert(relative(item.url));
    const std::set<std::string> expected { wine + "is-A1B2C.tmp", wine + "vcredist_x64.log",
        ".wine/drive_c/windows/temp/msi1234.tmp",
        steam + "/drive_c/users/steamuser/AppData/Local/Temp/UnityCrashHandler",
        flatpakSteam + "/drive_c/windows/temp/old.tmp", "Games/battlenet/drive_c/users/me/Temp/Battle.net",
        heroic + "Hades/pfx/drive_c/users/steamuser/AppData/Local/Temp/hades.tmp",
        heroic + "Celeste/drive_c/users/me/Local Settings/Temp/inst.tmp",
        bottles + "/drive_c/users/me/AppData/Local/Temp/render.wav",
        flatpakBottles + "/drive_c/windows/temp/dd_vcredist.log" };
    EXPECT_EQ(items, expected);

    std::map<std::string, std::string> skips;
    for (const EngineScanSkip& skip : result.skips)
        skips[relative(skip.path)] = skip.reason;
    const std::map<std::string, std::string> expectedSkips {
        { wine + "fresh-download.part", usedRecently },
        { wine + "Untitled-autosave.rpp", std::string(EngineCatalog::recoveryDataReason) },
        { wine + "to-documents", EngineGuard::Reason::symbolicLink().text() },
    };
    EXPECT_EQ(skips, expectedSkips);

    for (const std::string& file : kept) {
        for (const std::string& item : items)
            EXPECT_FALSE(file == item || file.starts_with(item + "/")) << file;
    }
}

TEST_F(GameHome, GameEnginesLogsAndCrashDumpsGoByTheirLayoutAndTheSameNamesElsewhereStay)
{
    const std::string unity = ".config/unity3d/Team Cherry/Hollow Knight/";
    const std::string unreal = ".config/Epic/FactoryGame/Saved/";
    const std::string proton = ".local/share/Steam/steamapps/compatdata/526870/pfx";
    const std::string unrealInPrefix = proton + "/drive_c/users/steamuser/AppData/Local/FactoryGame/Saved/";
    const std::string paradox = ".local/share/Paradox Interactive/Stellaris/";
    prefix(proton, "steamuser");

    const struct {
        std::string path;
        std::string targetID; // empty: the user's, it stays
        std::string item; // the item that takes it, when not the file itself
    } files[] {
        { unity + "Player.log", "user-logs", "" },
        { unity + "Player-prev.log", "user-logs", "" },
        { unity + "prefs", "", "" },
        { unity + "user1.dat", "", "" },
        { ".var/app/com.valvesoftware.Steam/.config/unity3d/Studio/Game/Player.log", "user-logs", "" },
        { unreal + "Logs/FactoryGame.log", "user-logs", "" },
        { unreal + "Logs/FactoryGame-backup-2026.01.02.log", "user-logs", "" },
        { unreal + "Crashes/UECC-Linux-0A1B/minidump.dmp", "diagnostic-reports", unreal + "Crashes/UECC-Linux-0A1B" },
        { unreal + "Config/LinuxNoEditor/GameUserSettings.ini", "", "" },
        { unreal + "SaveGames/slot1.sav", "", "" },
        { unrealInPrefix + "Logs/FactoryGame.log", "user-logs", "" },
        { unrealInPrefix + "Crashes/UECC-Windows-2C3D/CrashContext.runtime-xml", "diagnostic-reports",
            unrealInPrefix + "Crashes/UECC-Windows-2C3D" },
        { unrealInPrefix + "Config/Windows/Engine.ini", "", "" },
        { unrealInPrefix + "SaveGames/world.sav", "", "" },
        { paradox + "logs/game.log", "user-logs", "" },
        { paradox + "crashes/20260102_101500/exception.txt", "diagnostic-reports",
            paradox + "crashes/20260102_101500" },
        { paradox + "save games/empire.sav", "", "" },
        { paradox + "mod/mine.mod", "", "" },
        { paradox + "settings.txt", "", "" },
        { "steam-1091500.log", "user-logs", "" },
        { ".var/app/com.valvesoftware.Steam/steam-440.log", "user-logs", "" },
        // Look-alikes: a Saved without the game's Config, the same names in
        // folders whose layout says nothing, the user's own notes.
        { ".config/Epic/Notes/Saved/Logs/mine.log", "", "" },
        { ".config/Epic/Notes/Saved/Crashes/report.txt", "", "" },
        { "Projects/Game/Saved/Logs/build.log", "", "" },
        { ".config/other-app/Player.log", "", "" },
        { ".local/share/Other Studio/Game/logs/own.log", "", "" },
        { "Projects/server/logs/app.log", "", "" },
        { "steam.log", "", "" },
        { "steam-notes.log", "", "" },
        { "steam-1091500.txt", "", "" },
    };
    for (const auto& file : files)
        write(file.path);
    ageAll();

    std::map<std::string, std::string> found;
    for (const std::string id : { "user-logs", "diagnostic-reports", "game-media-caches" }) {
        for (const EngineScanItem& item : scan(id).items)
            found[relative(item.url)] = id;
    }
    std::map<std::string, std::string> expected;
    for (const auto& file : files) {
        if (!file.targetID.empty())
            expected[file.item.empty() ? file.path : file.item] = file.targetID;
    }
    EXPECT_EQ(found, expected);
}

} // namespace
} // namespace vexo
