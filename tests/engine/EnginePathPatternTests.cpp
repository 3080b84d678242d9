#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/EnginePathPattern.h"
#include "core/engine/catalog/PrivacyProtected.h"
#include "core/platform/TrashLocation.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;
using test::TempDir;

const EngineTarget& catalogTarget(const std::string& id)
{
    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        if (target.id == id)
            return target;
    }
    throw std::runtime_error("no target " + id);
}

TEST(EnginePathPatternTest, LiteralPatternIsReturnedWhateverIsOnDisk)
{
    TempDir home;
    const std::string base = home.str();
    EXPECT_EQ(EnginePathPattern::expand("Library/Logs", base), Paths { base + "/Library/Logs" });

    home.writeFile("Library/Logs");
    EXPECT_EQ(EnginePathPattern::expand("Library/Logs", base), Paths { base + "/Library/Logs" });

    fs::remove(home.path() / "Library/Logs");
    fs::create_directory_symlink("/", home.path() / "Library/Logs");
    EXPECT_EQ(EnginePathPattern::expand("Library/Logs", base), Paths { base + "/Library/Logs" });

    // One leading "/" is dropped and the rest resolved against the base;
    // doubled and trailing slashes leave no trace in the result.
    EXPECT_EQ(EnginePathPattern::expand("/private/tmp", "/"), Paths { "/private/tmp" });
    EXPECT_EQ(EnginePathPattern::expand("/private/tmp", base + "/"), Paths { base + "/private/tmp" });
    EXPECT_EQ(EnginePathPattern::expand("Library//Caches/", base), Paths { base + "/Library/Caches" });
    EXPECT_EQ(EnginePathPattern::expand("Library/Developer/Xcode/UserData/IB%20Support", base),
        Paths { base + "/Library/Developer/Xcode/UserData/IB%20Support" });
}

TEST(EnginePathPatternTest, PatternLeadingOutOfItsBaseDenotesNothing)
{
    TempDir home;
    home.makeDir("Library/Caches");
    EXPECT_TRUE(EnginePathPattern::expand("Library/../../etc", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("../*", home.str()).empty());
}

class EnginePathPatternWildcardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "b.app", "A.app", "Caf\xC3\xA9", "com.apple.mail", "COM.Apple.Photos",
                 "group.com.apple.calendar", "com.apple.messages.shared", ".hidden" })
            home.makeDir(std::string("Library/Containers/") + name + "/Data/Library/Caches");
        // Data is a link to a real container: never passed through.
        home.makeDir("Library/Containers/linked-data.app");
        fs::create_directory_symlink(
            home.path() / "Library/Containers/A.app/Data", home.path() / "Library/Containers/linked-data.app/Data");
        // The container itself is a link.
        fs::create_directory_symlink(
            home.path() / "Library/Containers/b.app", home.path() / "Library/Containers/link.app");
        // The last component is a file, not a folder.
        home.writeFile("Library/Containers/file.app/Data/Library/Caches");
        home.writeFile("Library/Containers/plain-file");
    }

    std::string in(const std::string& relative) const { return home.str() + "/" + relative; }

    TempDir home;
};

TEST_F(EnginePathPatternWildcardTest, WildcardYieldsRealFoldersInSortedOrderSkippingLinksHiddenAndPrivateNames)
{
    EXPECT_EQ(EnginePathPattern::expand("Library/Containers/*/Data/Library/Caches", home.str()),
        (Paths {
            in("Library/Containers/A.app/Data/Library/Caches"),
            in("Library/Containers/Caf\xC3\xA9/Data/Library/Caches"),
            in("Library/Containers/b.app/Data/Library/Caches"),
        }));

    // The last wildcard level keeps folders only, not files or links.
    EXPECT_EQ(EnginePathPattern::expand("Library/Containers/*", home.str()),
        (Paths {
            in("Library/Containers/A.app"),
            in("Library/Containers/Caf\xC3\xA9"),
            in("Library/Containers/b.app"),
            in("Library/Containers/file.app"),
            in("Library/Containers/linked-data.app"),
        }));
}

TEST_F(EnginePathPatternWildcardTest, WildcardNeverMatchesHiddenNamesAndIsCaseSensitive)
{
    EXPECT_TRUE(EnginePathPattern::expand("Library/Containers/.*", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("Library/Containers/*hidden", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("Library/Containers/a*", home.str()).empty());
    EXPECT_EQ(EnginePathPattern::expand("Library/Containers/A*", home.str()), Paths { in("Library/Containers/A.app") });
    // "?" and bracket expressions work inside a wildcard component.
    EXPECT_EQ(EnginePathPattern::expand("Library/Containers/[ab]?app*", home.str()),
        Paths { in("Library/Containers/b.app") });
    // A literal component is taken as it stands, hidden or private.
    EXPECT_EQ(EnginePathPattern::expand("Library/*/.hidden/Data", home.str()),
        Paths { in("Library/Containers/.hidden/Data") });
    EXPECT_EQ(EnginePathPattern::expand("Library/*/com.apple.mail", home.str()),
        Paths { in("Library/Containers/com.apple.mail") });
}

TEST_F(EnginePathPatternWildcardTest, NothingAtTheFirstWildcardLevelGivesNothing)
{
    EXPECT_TRUE(EnginePathPattern::expand("Library/Group Containers/*/Library/Caches", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("Library/Containers/plain-file/*", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("Library/Containers/zzz*/Data", home.str()).empty());
    EXPECT_TRUE(EnginePathPattern::expand("*/Caches", "/nonexistent-vexo-base").empty());
}

TEST(EnginePathPatternTest, PrivacyIdentifiersAreMatchedAnywhereInAnyCase)
{
    ASSERT_EQ(privacyProtectedPrefixes.size(), 18u);
    EXPECT_EQ(privacyProtectedPrefixes.front(), "com.apple.music");
    EXPECT_EQ(privacyProtectedPrefixes.back(), "com.apple.imessage");

    struct Row {
        const char* name;
        bool isPrivate;
    };
    const Row rows[] = {
        { "com.apple.mail", true },
        { "COM.APPLE.MAIL", true },
        { "group.com.apple.calendar", true },
        { "com.apple.Photos.shared", true },
        { "com.apple.reminders", true },
        { "com.apple.homed", true },
        { "com.apple.TV", true },
        { "com.apple.mai", false },
        { "com.apple.Safari", false },
        { "org.example.mail", false },
        { "", false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(containsPrivacyProtectedIdentifier(row.name), row.isPrivate) << row.name;
}

TEST(EnginePathPatternTest, RootsKeepPatternOrderDropRepeatsAndKeepNestedFolders)
{
    TempDir home;
    home.makeDir("Library/Caches/Homebrew/downloads");
    home.makeDir("Library/Caches/Adobe");
    const std::string base = home.str();

    EngineTarget target;
    target.id = "example";
    target.homePaths = { "Library/Caches/Homebrew", "Library/Caches/Homebrew/downloads", "Library/Caches/*",
        "Library/Caches/Homebrew" };
    EXPECT_EQ(target.roots(base),
        (Paths {
            base + "/Library/Caches/Homebrew",
            base + "/Library/Caches/Homebrew/downloads",
            base + "/Library/Caches/Adobe",
        }));

    EXPECT_EQ(catalogTarget("homebrew-cache").roots(base),
        (Paths { base + "/Library/Caches/Homebrew", base + "/Library/Caches/Homebrew/downloads",
            base + "/.cache/Homebrew", base + "/.cache/Homebrew/downloads" }));
}

TEST(EnginePathPatternTest, RootsExpandAbsolutePatternsFromTheFileSystemRoot)
{
    TempDir root;
    TempDir home;
    EXPECT_EQ(catalogTarget("temporary-files").roots(home.str(), root.str()),
        (Paths { root.str() + "/private/var/tmp", root.str() + "/private/tmp", root.str() + "/var/tmp",
            root.str() + "/tmp" }));
    EXPECT_EQ(catalogTarget("system-diagnostic-reports").roots(home.str(), root.str()),
        (Paths { root.str() + "/Library/Logs/DiagnosticReports", root.str() + "/var/crash",
            root.str() + "/var/lib/systemd/coredump" }));
    // The package managers' download folders; dnf's only where a repository has one.
    fs::create_directories(root.path() / "var/cache/dnf/fedora-1a2b3c/packages");
    fs::create_directories(root.path() / "var/cache/dnf/fedora-1a2b3c/repodata");
    EXPECT_EQ(catalogTarget("system-caches").roots(home.str(), root.str()),
        (Paths { root.str() + "/Library/Caches", root.str() + "/var/cache/apt/archives",
            root.str() + "/var/cache/apt/archives/partial", root.str() + "/var/cache/dnf/fedora-1a2b3c/packages",
            root.str() + "/var/cache/pacman/pkg" }));
}

TEST(EnginePathPatternTest, RootsWorkFromTheResolvedHome)
{
    TempDir place;
    place.makeDir("real-home/Library/Containers/one/Data/Library/Caches");
    fs::create_directory_symlink(place.path() / "real-home", place.path() / "home-link");
    const std::string real = place.str() + "/real-home";

    EXPECT_EQ(catalogTarget("app-container-caches").roots(place.str() + "/home-link/"),
        Paths { real + "/Library/Containers/one/Data/Library/Caches" });
    EXPECT_EQ(catalogTarget("user-logs").roots(place.str() + "/home-link"),
        (Paths { real + "/Library/Logs", real + "/.config/obs-studio/logs", real + "/.config/obs-studio/profiler_data",
            real + "/.npm/_logs", real + "/.local/share/DaVinciResolve/logs", real + "/.zoom/logs",
            real + "/.var/app/us.zoom.Zoom/.zoom/logs", real + "/.local/share/DisplayCAL/logs",
            real + "/.minikube/logs", real + "/.docker/desktop/log", real + "/.local/share/rstudio/log",
            real + "/.local/share/xorg", real, real + "/.local/share/sddm", real + "/.local/share",
            real + "/.var/app/org.kde.krita/data", real + "/.config/VirtualBox",
            real + "/.var/app/com.valvesoftware.Steam", real + "/.local/share/Meltytech/Shotcut",
            real + "/.local/share/MuseScore/MuseScore4/logs", real + "/.log/jack", real + "/.hydrogen" }));
}

TEST(EnginePathPatternTest, TrashRootsIncludeTheFreedesktopTrash)
{
    TempDir home;
    EXPECT_EQ(freedesktopTrashFolder(home.str()), home.str() + "/.local/share/Trash");
    EXPECT_EQ(freedesktopTrashFolder(home.str() + "/"), home.str() + "/.local/share/Trash");
    EXPECT_EQ(catalogTarget("trash").roots(home.str()),
        (Paths { home.str() + "/.Trash", home.str() + "/.local/share/Trash/files" }));
    EXPECT_EQ(catalogTarget("user-caches").roots(home.str()),
        (Paths { home.str() + "/Library/Caches", home.str() + "/.cache", home.str() + "/.thumbnails",
            home.str() + "/.nv/GLCache", home.str() + "/.nv/ComputeCache", home.str() + "/.fontconfig" }));
}

TEST(EnginePathPatternTest, LinuxLocationsFollowTheTargetsOwnPatterns)
{
    TempDir home;
    home.makeDir(".config/google-chrome/Default/GPUCache");
    home.makeDir(".config/google-chrome/Profile 1/Code Cache");
    home.makeDir(".config/google-chrome/Crash Reports/completed");
    const std::string base = home.str();

    EXPECT_EQ(catalogTarget("pip-cache").roots(base), (Paths { base + "/Library/Caches/pip", base + "/.cache/pip" }));
    EXPECT_EQ(catalogTarget("pnpm-store").roots(base),
        (Paths { base + "/Library/pnpm/store", base + "/.local/share/pnpm/store", base + "/.pnpm-store" }));
    // Profile caches only where the profile has them; the rest are literal.
    const Paths engine = catalogTarget("browser-engine-caches").roots(base);
    const auto has
        = [&engine](const std::string& path) { return std::find(engine.begin(), engine.end(), path) != engine.end(); };
    EXPECT_TRUE(has(base + "/.config/google-chrome/Default/GPUCache"));
    EXPECT_TRUE(has(base + "/.config/google-chrome/Profile 1/Code Cache"));
    EXPECT_FALSE(has(base + "/.config/google-chrome/Default/Code Cache"));
    EXPECT_TRUE(has(base + "/.config/google-chrome/Crash Reports/completed"));
    EXPECT_TRUE(has(base + "/.config/chromium/GrShaderCache"));
    // The target's own pattern first, then its Linux places.
    EXPECT_EQ(catalogTarget("npm-cache").roots(base), (Paths { base + "/.npm/_cacache", base + "/.npm/_npx" }));
    EXPECT_EQ(catalogTarget("safari-cache").roots(base).size(), 2u);
}

TEST(EnginePathPatternTest, ALinuxLocationThatOnlyLinksToAnotherRootIsLeftOut)
{
    TempDir home;
    home.makeDir(".local/share/Steam/appcache");
    fs::create_directories(home.path() / ".steam");
    const std::string base = home.str();
    const auto steamRoots = [&base] {
        Paths steam;
        for (const std::string& root : catalogTarget("game-media-caches").roots(base)) {
            // The Linux places only, not the Mac's Application Support one.
            if (root.find("team/") != std::string::npos && root.find("/Library/") == std::string::npos
                && root.find("/htmlcache/") == std::string::npos)
                steam.push_back(root.substr(base.size()));
        }
        return steam;
    };
    const Paths realSteam { "/.local/share/Steam/appcache", "/.local/share/Steam/depotcache",
        "/.local/share/Steam/logs", "/.local/share/Steam/steamapps/shadercache",
        "/.local/share/Steam/config/avatarcache" };
    const Paths otherPlaces { "/.steam/debian-installation/appcache", "/.steam/debian-installation/depotcache",
        "/.steam/debian-installation/logs", "/.steam/debian-installation/steamapps/shadercache",
        "/.steam/debian-installation/config/avatarcache" };
    const Paths flatpak { "/.var/app/com.valvesoftware.Steam/.local/share/Steam/appcache",
        "/.var/app/com.valvesoftware.Steam/.local/share/Steam/depotcache",
        "/.var/app/com.valvesoftware.Steam/.local/share/Steam/logs",
        "/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/shadercache",
        "/.var/app/com.valvesoftware.Steam/.local/share/Steam/config/avatarcache" };
    const auto joined = [](std::initializer_list<Paths> parts) {
        Paths all;
        for (const Paths& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    // As Valve's package leaves it: ~/.steam/steam is a link to the real folder.
    fs::create_directory_symlink(home.path() / ".local/share/Steam", home.path() / ".steam/steam");
    EXPECT_EQ(steamRoots(), joined({ realSteam, otherPlaces, flatpak }));

    // An older Debian install made it a real folder of its own.
    fs::remove(home.path() / ".steam/steam");
    home.makeDir(".steam/steam/appcache");
    EXPECT_EQ(steamRoots(),
        joined({ realSteam, otherPlaces,
            { "/.steam/steam/appcache", "/.steam/steam/depotcache", "/.steam/steam/logs",
                "/.steam/steam/steamapps/shadercache", "/.steam/steam/config/avatarcache" },
            flatpak }));
}

TEST(EnginePathPatternTest, NoLocationOfAUserTargetReachesOutsideTheHome)
{
    TempDir home;
    // Every wildcard finds something, so generated patterns expand too.
    for (const char* profile : { ".config/google-chrome/Default", ".config/vivaldi/Profile 2" })
        home.makeDir(profile);
    const std::string base = home.str();
    for (const EngineCatalog::LinuxLocations& row : EngineCatalog::linuxLocationTable()) {
        SCOPED_TRACE(row.targetID);
        const EngineTarget& target = catalogTarget(row.targetID);
        if (target.access == EngineTarget::Access::user) {
            EXPECT_TRUE(row.absolutePaths.empty());
            EXPECT_FALSE(row.homePaths.empty() && row.fileItems.empty());
            // The home itself only for some named files directly in it.
            bool isHomeForNamedFiles = false;
            for (const auto& [folder, names] : target.fileItemRoots(base))
                isHomeForNamedFiles = isHomeForNamedFiles || (folder == base && !names.empty());
            for (const std::string& root : target.roots(base))
                EXPECT_TRUE(root.starts_with(base + "/") || (root == base && isHomeForNamedFiles)) << root;
        } else {
            EXPECT_TRUE(row.homePaths.empty());
            for (const std::string& pattern : row.absolutePaths)
                EXPECT_TRUE(pattern.starts_with("/")) << pattern;
            for (const EngineCatalog::FileItems& files : row.fileItems)
                EXPECT_TRUE(files.folder.starts_with("/")) << files.folder;
        }
        std::vector<std::string> homePatterns = row.homePaths;
        for (const EngineCatalog::ProgramFolders& program : row.programFolders) {
            homePatterns.push_back(program.folder);
            homePatterns.insert(homePatterns.end(), program.marks.begin(), program.marks.end());
            homePatterns.insert(homePatterns.end(), program.inside.begin(), program.inside.end());
        }
        for (const std::string& pattern : homePatterns) {
            EXPECT_NE(pattern.front(), '/') << pattern;
            EXPECT_EQ(pattern.find(".."), std::string::npos) << pattern;
        }
    }
}

} // namespace
} // namespace vexo
