// $XDG_CACHE_HOME and $XDG_DATA_HOME that name the user's own files: the
// cleanup must not empty them, and must still honour a real cache folder.
#include "core/engine/apps/UserFolders.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/catalog/XdgHomeCheck.h"
#include "core/engine/clean/EngineScanner.h"

#include "support/LinuxHomeFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// Every item a preview of the default selection finds with these folders.
std::vector<std::string> previewItems(const std::string& home, const XdgHomes& xdg)
{
    const EngineGuard guard(home, {}, defaultUserFolders(home).folders, xdg.cacheHome);
    const std::set<std::string> selected = EngineCatalog::defaultEnabledTargetIDs();
    std::vector<std::string> items;
    for (const EngineTarget& target : EngineCatalog::userTargets()) {
        if (!selected.contains(target.id))
            continue;
        const EngineScanResult scan
            = EngineScanner::scan(target, guard, home, std::nullopt, true, Clock::now(), {}, {}, {}, "/", xdg);
        for (const EngineScanItem& item : scan.items)
            items.push_back(item.url);
    }
    return items;
}

bool anyHolds(const std::vector<std::string>& items, const std::string& path)
{
    return std::any_of(items.begin(), items.end(),
        [&path](const std::string& item) { return path == item || path.starts_with(item + "/"); });
}

TEST(XdgHomeCheck, TheHomeAsTheCacheFolderPutsNoneOfTheUsersFilesInTheCleanup)
{
    test::TempDir temp;
    const test::LinuxHome made = test::buildLinuxHome(temp.makeDir("home"));
    const std::string home = made.home.string();
    test::writeBytes(made.home / "notes.txt", 100);
    const std::vector<std::string> users = { ".bashrc", "notes.txt", "Projects/app/src/main.go",
        ".mozilla/firefox/profiles.ini", ".config/google-chrome/Default/Preferences" };

    // Taken as given, the home's own files would be cache items.
    const std::vector<std::string> asGiven = previewItems(home, XdgHomes { {}, home });
    ASSERT_TRUE(anyHolds(asGiven, home + "/.bashrc"));
    ASSERT_TRUE(anyHolds(asGiven, home + "/notes.txt"));

    for (const std::string& value : { home, home + "/" }) {
        const XdgHomeCheck checked = checkedXdgHomes(home, XdgHomes { {}, value }, defaultUserFolders(home).folders);
        EXPECT_EQ(checked.homes.cacheHome, "") << value;
        ASSERT_EQ(checked.problems.size(), 1U) << value;
        EXPECT_NE(checked.problems[0].find("XDG_CACHE_HOME (" + value + ")"), std::string::npos);
        EXPECT_NE(checked.problems[0].find(home + "/.cache is cleaned instead"), std::string::npos);

        const std::vector<std::string> items = previewItems(home, checked.homes);
        for (const std::string& relative : users)
            EXPECT_FALSE(anyHolds(items, home + "/" + relative)) << relative;
        // ~/.cache is cleaned as if the variable were not set.
        for (const auto& file : made.caches)
            EXPECT_TRUE(anyHolds(items, home + "/" + file.path)) << file.path;
    }
}

// Values that are, hold or lie inside what the user keeps, and values that
// are other base or system folders: none is a cache or data folder.
TEST(XdgHomeCheck, FoldersOfTheUsersOwnOrTheSystemsAreRefusedForBoth)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home/alice").string();
    for (const char* folder : { "Documents/Thesis", "Dokumente", ".config", ".local/share", ".local/state", ".cache",
             ".ssh", "settings", "elsewhere" })
        temp.makeDir("home/alice/" + std::string(folder));
    fs::create_directory_symlink(home + "/Documents", home + "/docs-link");
    fs::create_directory_symlink(home, temp.str() + "/home-link");
    temp.writeFile("home/alice/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const UserFolders folders = readUserFolders(home, "");
    const std::vector<std::string> otherBases = { home + "/settings" };

    const std::vector<std::string> refused = {
        home,
        home + "/",
        home + "//",
        temp.str() + "/home-link",
        temp.str() + "/home-link/",
        temp.str() + "/home",
        temp.str(),
        home + "/Documents",
        home + "/Documents/",
        home + "/Documents/Thesis",
        home + "/docs-link",
        home + "/docs-link/cache",
        home + "/Dokumente",
        home + "/Dokumente/cache",
        home + "/Downloads/cache", // not made yet
        home + "/.config",
        home + "/.config/cache",
        home + "/.local",
        home + "/.local/state",
        home + "/.ssh",
        home + "/.ssh/cache",
        home + "/settings", // $XDG_CONFIG_HOME
        home + "/settings/cache",
        home + "/.local/bin",
        home + "/.local/lib/cache",
        "/",
        "/tmp",
        "/tmp/",
        "/var/tmp",
        "/home",
        "/usr",
        "/etc",
    };
    for (const std::string& value : refused) {
        const XdgHomeCheck cache = checkedXdgHomes(home, XdgHomes { {}, value }, folders.folders, otherBases);
        EXPECT_EQ(cache.homes.cacheHome, "") << value;
        ASSERT_EQ(cache.problems.size(), 1U) << value;
        EXPECT_TRUE(cache.problems[0].starts_with("XDG_CACHE_HOME (" + value + ") is not used")) << cache.problems[0];

        const XdgHomeCheck data = checkedXdgHomes(home, XdgHomes { value, {} }, folders.folders, otherBases);
        EXPECT_EQ(data.homes.dataHome, "") << value;
        ASSERT_EQ(data.problems.size(), 1U) << value;
        EXPECT_NE(
            data.problems[0].find("The Trash in " + home + "/.local/share/Trash is emptied instead"), std::string::npos)
            << data.problems[0];
    }
    // Each base is refused as the other one, as ~/.local/share is as the cache.
    for (const std::string& value : { home + "/.local/share", home + "/.local/share/cache" })
        EXPECT_EQ(checkedXdgHomes(home, XdgHomes { {}, value }, folders.folders).homes.cacheHome, "") << value;
    for (const std::string& value : { home + "/.cache", home + "/.cache/data" })
        EXPECT_EQ(checkedXdgHomes(home, XdgHomes { value, {} }, folders.folders).homes.dataHome, "") << value;
    // The one given as the other variable too.
    const XdgHomeCheck same = checkedXdgHomes(home, XdgHomes { home + "/elsewhere", home + "/elsewhere" }, {});
    EXPECT_EQ(same.homes.cacheHome, "");
    EXPECT_EQ(same.homes.dataHome, "");
    EXPECT_EQ(same.problems.size(), 2U);
}

TEST(XdgHomeCheck, ASeparateCacheOrDataFolderIsStillTaken)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home/alice").string();
    const std::string cache = temp.makeDir("fast/alice/cache").string();
    const std::string data = temp.makeDir("fast/alice/data").string();
    for (const char* folder : { ".cache/moved-cache", ".local/share/moved", ".local/cache", "data" })
        temp.makeDir("home/alice/" + std::string(folder));
    fs::create_directory_symlink(cache, temp.str() + "/cache-link");
    const UserFolders folders = readUserFolders(home, "");
    const auto real = [](const std::string& path) { return fs::canonical(path).string(); };

    // The cache folder kept is given where it really is; a data folder as written.
    const struct {
        XdgHomes given;
        XdgHomes kept;
    } cases[] = {
        { XdgHomes { data, cache }, XdgHomes { data, real(cache) } },
        { XdgHomes { data + "/", temp.str() + "/cache-link" }, XdgHomes { data + "/", real(cache) } },
        { XdgHomes { home + "/data", home + "/.cache/moved-cache" },
            XdgHomes { home + "/data", real(home + "/.cache/moved-cache") } },
        { XdgHomes { home + "/.local/share/moved", home + "/.local/cache" },
            XdgHomes { home + "/.local/share/moved", real(home + "/.local/cache") } },
        // The defaults themselves, given: as if not set.
        { XdgHomes { home + "/.local/share", home + "/.cache" }, XdgHomes {} },
        { XdgHomes { home + "/.local/share/", home + "/.cache/moved-cache/.." }, XdgHomes {} },
    };
    for (const auto& c : cases) {
        const XdgHomeCheck checked = checkedXdgHomes(home, c.given, folders.folders, { home + "/.config" });
        EXPECT_EQ(checked.homes.cacheHome, c.kept.cacheHome) << c.given.cacheHome;
        EXPECT_EQ(checked.homes.dataHome, c.kept.dataHome) << c.given.dataHome;
        EXPECT_EQ(checked.problems, std::vector<std::string> {}) << c.given.cacheHome;
    }
    // The targets read the folder kept.
    const EngineTarget& userCaches = EngineCatalog::userTargets().at(0);
    const XdgHomeCheck checked = checkedXdgHomes(home, XdgHomes { {}, cache }, folders.folders);
    EXPECT_EQ(userCaches.roots(home, "/", checked.homes), userCaches.roots(home, "/", XdgHomes { {}, cache }));
    EXPECT_NE(userCaches.roots(home, "/", checked.homes), userCaches.roots(home));
}

// XDG_DATA_HOME=$HOME: ~/Trash is emptied only when it is laid out as the
// desktop's Trash; a folder of the user's named Trash is not.
TEST(XdgHomeCheck, TheHomeAsTheDataFolderKeepsItsTrashOnlyWhenItIsReallyOne)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home").string();
    const std::vector<std::string> folders = defaultUserFolders(home).folders;
    const auto trashRoot = [&](const XdgHomes& homes) {
        const auto& targets = EngineCatalog::userTargets();
        const auto trash = std::find_if(
            targets.begin(), targets.end(), [](const EngineTarget& target) { return target.id == "trash"; });
        const std::vector<std::string> roots = trash->roots(home, "/", homes);
        return std::find(roots.begin(), roots.end(), home + "/Trash/files") != roots.end();
    };

    // The user's own folder named Trash, with a files/ folder inside.
    temp.writeFile("home/Trash/files/report.odt", "mine");
    temp.writeFile("home/Trash/todo.txt", "mine");
    XdgHomeCheck checked = checkedXdgHomes(home, XdgHomes { home, {} }, folders);
    EXPECT_EQ(checked.homes.dataHome, "");
    EXPECT_EQ(checked.problems.size(), 1U);
    EXPECT_FALSE(trashRoot(checked.homes));
    ASSERT_TRUE(trashRoot(XdgHomes { home, {} })); // as given it would be emptied

    // An info/ folder holding anything but .trashinfo files is not a Trash's.
    temp.writeFile("home/Trash/info/plan.txt", "mine");
    EXPECT_EQ(checkedXdgHomes(home, XdgHomes { home, {} }, folders).homes.dataHome, "");

    // Laid out as the desktop lays out its Trash.
    fs::remove(home + "/Trash/info/plan.txt");
    temp.writeFile("home/Trash/info/report.odt.trashinfo", "[Trash Info]\nPath=/home/report.odt\n");
    checked = checkedXdgHomes(home, XdgHomes { home, {} }, folders);
    EXPECT_EQ(checked.homes.dataHome, home);
    EXPECT_EQ(checked.problems, std::vector<std::string> {});
    EXPECT_TRUE(trashRoot(checked.homes));
    // An item the desktop did not put there (no .trashinfo) is the user's.
    temp.writeFile("home/Trash/files/thesis.tex", "mine");
    EXPECT_FALSE(isDesktopTrash(home + "/Trash"));
    fs::remove(home + "/Trash/files/thesis.tex");
    // An empty Trash too, but not an empty info/ beside items.
    fs::remove(home + "/Trash/info/report.odt.trashinfo");
    EXPECT_FALSE(isDesktopTrash(home + "/Trash"));
    fs::remove(home + "/Trash/files/report.odt");
    EXPECT_TRUE(isDesktopTrash(home + "/Trash"));
    // A Trash reached through a link is not the desktop's own.
    fs::rename(home + "/Trash", temp.str() + "/real-trash");
    fs::create_directory_symlink(temp.str() + "/real-trash", home + "/Trash");
    EXPECT_FALSE(isDesktopTrash(home + "/Trash"));
    EXPECT_EQ(checkedXdgHomes(home, XdgHomes { home, {} }, folders).homes.dataHome, "");
}

// A value is judged by where it really leads: neither a written form that
// reads as ~/.cache nor one that differs from it only in letter case passes
// for it when it leads into the documents.
TEST(XdgHomeCheck, AValueIsJudgedByWhereItReallyLeads)
{
    test::TempDir temp;
    const std::string home = temp.makeDir("home/alice").string();
    temp.makeDir("home/alice/.cache");
    temp.makeDir("home/alice/.local/share");
    temp.writeFile("home/alice/Documents/inner/letter.odt", "mine");
    fs::create_directory_symlink(home + "/Documents/inner", home + "/.cache/sub");
    fs::create_directory_symlink(home + "/Documents/inner", home + "/.local/share/sub");
    fs::create_directory_symlink(home + "/Documents", home + "/.Cache");
    const std::vector<std::string> folders = defaultUserFolders(home).folders;

    for (const std::string& value : { home + "/.cache/sub/..", home + "/.Cache", home + "/.Cache/" }) {
        const XdgHomeCheck checked = checkedXdgHomes(home, XdgHomes { {}, value }, folders);
        EXPECT_EQ(checked.homes.cacheHome, "") << value;
        ASSERT_EQ(checked.problems.size(), 1U) << value;
        EXPECT_NE(checked.problems[0].find("one of your own folders"), std::string::npos) << checked.problems[0];
    }
    const XdgHomeCheck data = checkedXdgHomes(home, XdgHomes { home + "/.local/share/sub/..", {} }, folders);
    EXPECT_EQ(data.homes.dataHome, "");
    EXPECT_EQ(data.problems.size(), 1U);

    // What leads to ~/.cache itself is ~/.cache, however it is written: the
    // default, as if the variable were not set.
    fs::create_directory_symlink(home + "/.cache", home + "/cache-link");
    for (const std::string& value : { home + "/.cache/", home + "/cache-link", home + "/.cache/sub/../../.cache" }) {
        const XdgHomeCheck checked = checkedXdgHomes(home, XdgHomes { {}, value }, folders);
        EXPECT_EQ(checked.homes.cacheHome, "") << value;
        EXPECT_EQ(checked.problems, std::vector<std::string> {}) << value;
    }
}

// A fixture machine: its mount table puts "/" on a fixed disk, tmpfs on
// dev/shm and run/user/1000, and a USB stick on stick/; the temporary and
// removable-media folders are the fixture's own.
struct FixtureMachine {
    test::TempDir temp;
    std::string top = fs::canonical(temp.path()).string();
    std::string home = temp.makeDir("home/alice").string();
    CacheFolderPlaces places;

    FixtureMachine()
    {
        places.temporaryFolders = { top + "/tmp", top + "/var/tmp" };
        places.removableMediaFolders = { top + "/media", top + "/run/media" };
        places.systemRoot = temp.makeDir("system").string();
        temp.writeFile("system/proc/self/mountinfo",
            "21 1 254:1 / / rw - ext4 /dev/vda1 rw\n"
            "22 21 0:25 / "
                + top
                + "/dev/shm rw - tmpfs tmpfs rw\n"
                  "23 21 0:26 / "
                + top
                + "/run/user/1000 rw - tmpfs tmpfs rw\n"
                  "24 21 8:17 / "
                + top + "/stick rw - vfat /dev/sdb1 rw\n");
        temp.writeFile("system/sys/devices/usb1/1-1/host6/block/sdb/removable", "1\n");
        temp.writeFile("system/sys/devices/usb1/1-1/host6/block/sdb/sdb1/partition", "1\n");
        temp.makeDir("system/sys/dev/block");
        fs::create_directory_symlink(places.systemRoot + "/sys/devices/usb1/1-1/host6/block/sdb/sdb1",
            places.systemRoot + "/sys/dev/block/8:17");
    }

    XdgHomeCheck check(const std::string& value) const
    {
        return checkedXdgHomes(home, XdgHomes { {}, value }, defaultUserFolders(home).folders, {}, places);
    }
};

// Anywhere but ~/.cache, a folder is taken as the cache folder only when its
// name says it is one or it is temporary by where it lies, and never on
// removable media: an application's data and a USB stick are not emptied.
TEST(XdgHomeCheck, AMovedCacheFolderMustSayItIsOneAndStayOffRemovableMedia)
{
    FixtureMachine machine;
    const std::string& home = machine.home;
    const std::string& top = machine.top;
    const std::vector<std::string> taken = {
        top + "/tmp/alice-cache",
        top + "/var/tmp/alice",
        top + "/dev/shm/x",
        top + "/run/user/1000/cache",
        home + "/.local/cache",
        top + "/mnt/ssd/cache",
        top + "/mnt/ssd/Caches",
        home + "/.build-cache",
    };
    const std::vector<std::pair<std::string, std::string>> refused = {
        { home + "/.thunderbird", "its name does not say it is a cache, and it is not in a temporary folder" },
        { home + "/.password-store", "its name does not say it is a cache, and it is not in a temporary folder" },
        { home + "/snap", "its name does not say it is a cache, and it is not in a temporary folder" },
        { home + "/.mozilla", "its name does not say it is a cache, and it is not in a temporary folder" },
        { home + "/.cache-notes/journal", "its name does not say it is a cache, and it is not in a temporary folder" },
        { top + "/mnt/ssd/cached-photos", "its name does not say it is a cache, and it is not in a temporary folder" },
        { top + "/media/alice/USB", "it is on removable media" },
        { top + "/run/media/alice/cache", "it is on removable media" },
        { top + "/stick/cache", "it is on removable media" },
    };
    for (const std::string& value : taken)
        fs::create_directories(value);
    for (const auto& [value, why] : refused)
        fs::create_directories(value);

    for (const std::string& value : taken) {
        const XdgHomeCheck checked = machine.check(value);
        EXPECT_EQ(checked.homes.cacheHome, fs::canonical(value).string()) << value;
        EXPECT_EQ(checked.problems, std::vector<std::string> {}) << value;
    }
    for (const auto& [value, why] : refused) {
        const XdgHomeCheck checked = machine.check(value);
        EXPECT_EQ(checked.homes.cacheHome, "") << value;
        ASSERT_EQ(checked.problems.size(), 1U) << value;
        EXPECT_EQ(checked.problems[0],
            "XDG_CACHE_HOME (" + value + ") is not used as the cache folder: " + why + ". "
                + fs::canonical(home).string() + "/.cache is cleaned instead.");
    }
    // Through a link, the folder it leads to is what is judged.
    fs::create_directory_symlink(home + "/.thunderbird", home + "/mail-cache");
    EXPECT_EQ(machine.check(home + "/mail-cache").homes.cacheHome, "");
    fs::create_directory_symlink(top + "/mnt/ssd/cache", home + "/fast");
    EXPECT_EQ(machine.check(home + "/fast").homes.cacheHome, fs::canonical(top + "/mnt/ssd/cache").string());
}

// A cache folder someone else can change is set aside, whatever its name: the
// other user could make it lead anywhere after it was checked.
TEST(XdgHomeCheck, ACacheFolderSomeoneElseCanChangeIsSetAside)
{
    FixtureMachine machine;
    const std::string shared = machine.temp.makeDir("tmp/u").string();
    machine.temp.makeDir("tmp/u/cache");
    const std::string value = shared + "/cache";
    ASSERT_NE(machine.check(value).homes.cacheHome, "");

    ::chmod(shared.c_str(), 0777);
    XdgHomeCheck checked = machine.check(value);
    EXPECT_EQ(checked.homes.cacheHome, "");
    ASSERT_EQ(checked.problems.size(), 1U);
    EXPECT_NE(checked.problems[0].find(": " + fs::canonical(shared).string() + " can be changed by every user. "),
        std::string::npos)
        << checked.problems[0];
    ::chmod(shared.c_str(), 0755);

    // Missing: nothing says whose it will be.
    EXPECT_EQ(machine.check(shared + "/other-cache").homes.cacheHome, "");

    if (::geteuid() != 0)
        return; // giving a folder to another user needs root
    ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
    checked = machine.check(value);
    EXPECT_EQ(checked.homes.cacheHome, "");
    ASSERT_EQ(checked.problems.size(), 1U);
    EXPECT_NE(checked.problems[0].find(fs::canonical(shared).string() + " belongs to another user"), std::string::npos)
        << checked.problems[0];
}

} // namespace
} // namespace vexo
