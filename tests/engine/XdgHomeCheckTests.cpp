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
#include <functional>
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

    // Both are kept where they really are: what leads there may change later.
    const struct {
        XdgHomes given;
        XdgHomes kept;
    } cases[] = {
        { XdgHomes { data, cache }, XdgHomes { real(data), real(cache) } },
        { XdgHomes { data + "/", temp.str() + "/cache-link" }, XdgHomes { real(data), real(cache) } },
        { XdgHomes { home + "/data", home + "/.cache/moved-cache" },
            XdgHomes { real(home + "/data"), real(home + "/.cache/moved-cache") } },
        { XdgHomes { home + "/.local/share/moved", home + "/.local/cache" },
            XdgHomes { real(home + "/.local/share/moved"), real(home + "/.local/cache") } },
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
    EXPECT_EQ(checked.homes.dataHome, fs::canonical(home).string());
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
// dev/shm, run/user/1000, mnt/scratch, mnt/ram-cache and the home's .cache, a
// disk of its own on mnt/cache, and a USB stick on stick/; the temporary,
// removable-media and runtime folders are the fixture's own.
struct FixtureMachine {
    test::TempDir temp;
    std::string top = fs::canonical(temp.path()).string();
    std::string home = temp.makeDir("home/alice").string();
    CacheFolderPlaces places;

    FixtureMachine()
    {
        places.temporaryFolders = { top + "/tmp", top + "/var/tmp", top + "/dev/shm" };
        places.removableMediaFolders = { top + "/media", top + "/run/media" };
        // $XDG_RUNTIME_DIR may lead elsewhere than /run/user/<uid>.
        places.runtimeFolders = { top + "/run/user/1000", top + "/session-link" };
        places.systemRoot = temp.makeDir("system").string();
        const auto mount = [this](const std::string& id, const std::string& device, const std::string& path,
                               const std::string& fileSystem) {
            return id + " 21 " + device + " / " + top + path + " rw - " + fileSystem + " " + fileSystem + " rw\n";
        };
        temp.writeFile("system/proc/self/mountinfo",
            "21 1 254:1 / / rw - ext4 /dev/vda1 rw\n" + mount("22", "0:25", "/dev/shm", "tmpfs")
                + mount("23", "0:26", "/run/user/1000", "tmpfs") + mount("24", "8:17", "/stick", "vfat")
                + mount("25", "0:27", "/mnt/scratch", "tmpfs") + mount("26", "0:28", "/mnt/ram-cache", "tmpfs")
                + mount("27", "259:3", "/mnt/cache", "ext4") + mount("28", "0:29", "/home/alice/.cache", "tmpfs"));
        temp.writeFile("system/sys/devices/usb1/1-1/host6/block/sdb/removable", "1\n");
        temp.writeFile("system/sys/devices/usb1/1-1/host6/block/sdb/sdb1/partition", "1\n");
        temp.makeDir("system/sys/dev/block");
        fs::create_directory_symlink(places.systemRoot + "/sys/devices/usb1/1-1/host6/block/sdb/sdb1",
            places.systemRoot + "/sys/dev/block/8:17");
        fs::create_directories(top + "/var/session");
        fs::create_directory_symlink(top + "/var/session", top + "/session-link");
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

// The session's runtime folder, the shared temporary folders and a memory
// file system mounted for anything are no cache folders themselves: what
// running programs keep there (sockets, authority files, state) would go. A
// folder of its own inside them, or a disk or tmpfs mounted for the cache
// alone, still is one.
TEST(XdgHomeCheck, SharedFoldersOfTheSessionAndTheSystemAreNoCacheFolderThemselves)
{
    FixtureMachine machine;
    const std::string& top = machine.top;
    const std::string runtime
        = "it is the session's runtime folder, where running programs keep their sockets and state";
    const std::string temporary = "it is a temporary folder all programs share, not a folder of its own inside it";
    const std::vector<std::pair<std::string, std::string>> refused = {
        { top + "/run/user/1000", runtime },
        { top + "/run/user/1000/", runtime },
        { top + "/var/session", runtime },
        { top + "/session-link", runtime },
        { top + "/dev/shm", temporary },
        { top + "/tmp", temporary },
        { top + "/var/tmp", temporary },
        { top + "/mnt/scratch", "it is a whole memory file system (tmpfs), and its name does not say it is a cache" },
    };
    const std::vector<std::string> taken = {
        top + "/run/user/1000/cache",
        top + "/tmp/u-cache",
        top + "/dev/shm/alice",
        top + "/mnt/scratch/alice",
        top + "/mnt/ram-cache",
        top + "/mnt/cache",
    };
    for (const auto& [value, why] : refused)
        fs::create_directories(value);
    for (const std::string& value : taken)
        fs::create_directories(value);

    for (const auto& [value, why] : refused) {
        const XdgHomeCheck checked = machine.check(value);
        EXPECT_EQ(checked.homes.cacheHome, "") << value;
        EXPECT_EQ(checked.problems,
            std::vector<std::string> { "XDG_CACHE_HOME (" + value + ") is not used as the cache folder: " + why + ". "
                + fs::canonical(machine.home).string() + "/.cache is cleaned instead." });
    }
    for (const std::string& value : taken) {
        const XdgHomeCheck checked = machine.check(value);
        EXPECT_EQ(checked.homes.cacheHome, value) << value;
        EXPECT_EQ(checked.problems, std::vector<std::string> {}) << value;
    }
    // A tmpfs mounted on ~/.cache is ~/.cache.
    fs::create_directories(machine.home + "/.cache");
    const XdgHomeCheck own = machine.check(machine.home + "/.cache");
    EXPECT_EQ(own.homes.cacheHome, "");
    EXPECT_FALSE(own.homes.isCacheFolderLeftAlone);
    EXPECT_EQ(own.problems, std::vector<std::string> {});
}

// ~/.cache is cleaned only as the real folder itself, where nobody else can
// swap it: a link, or a place others can change, leaves no cache folder to
// clean, and says why. A moved cache folder refused beside it falls back to
// nothing.
TEST(XdgHomeCheck, TheHomesCacheFolderIsCleanedOnlyWhereNobodyElseCanChangeIt)
{
    FixtureMachine machine;
    const std::string home = fs::canonical(machine.home).string();
    const std::string cache = home + "/.cache";
    machine.temp.makeDir("home/alice/Documents");
    fs::create_directories(machine.top + "/mnt/cache");
    const std::string linkedWhy
        = cache + " is not cleaned: it is a link to " + home + "/Documents, and nothing is cleaned through a link.";

    const struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string given;
        std::vector<std::string> problems;
        std::string kept = {};
    } cases[] = {
        { "not there", [] {}, "", {} },
        { "a folder of its own", [&] { fs::create_directory(cache); }, "", {} },
        { "a link to the documents", [&] { fs::create_directory_symlink(home + "/Documents", cache); }, "",
            { linkedWhy } },
        { "a link, named as the variable", [&] { fs::create_directory_symlink(home + "/Documents", cache); },
            home + "/.cache/", { linkedWhy } },
        { "a link, and the variable refused", [&] { fs::create_directory_symlink(home + "/Documents", cache); },
            home + "/.thunderbird",
            { "XDG_CACHE_HOME (" + home
                    + "/.thunderbird) is not used as the cache folder: its name does not say it is a cache, and it is "
                      "not in a temporary folder.",
                linkedWhy } },
        // The place a link leads to, named itself, is judged as any other.
        { "a link, and the variable names where it leads",
            [&] { fs::create_directory_symlink(machine.top + "/mnt/cache", cache); }, machine.top + "/mnt/cache", {},
            machine.top + "/mnt/cache" },
        { "writable by every user",
            [&] {
                fs::create_directory(cache);
                ::chmod(cache.c_str(), 0777);
            },
            "", { cache + " is not cleaned: " + cache + " can be changed by every user." } },
        { "not there, in a home every user can change", [&] { ::chmod(home.c_str(), 0777); }, "",
            { cache + " is not cleaned: " + home + " can be changed by every user." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cache);
        ::chmod(home.c_str(), 0755);
        machine.temp.makeDir("home/alice/.thunderbird");
        c.arrange();
        const XdgHomeCheck checked = machine.check(c.given);
        EXPECT_EQ(checked.problems, c.problems);
        EXPECT_EQ(checked.homes.cacheHome, c.kept);
        EXPECT_EQ(checked.homes.isCacheFolderLeftAlone, c.kept.empty() && !c.problems.empty());
        // Left alone, no target looks into it; moved, none looks there either.
        std::vector<std::string> inCache;
        for (const EngineTarget& target : EngineCatalog::userTargets()) {
            for (const std::string& root : target.roots(home, machine.places.systemRoot, checked.homes)) {
                if (root == cache || root.starts_with(cache + "/"))
                    inCache.push_back(root);
            }
        }
        EXPECT_EQ(inCache.empty(), checked.homes.isCacheFolderLeftAlone || !c.kept.empty()) << inCache.size();
    }
    ::chmod(home.c_str(), 0755);

    if (::geteuid() != 0)
        return; // giving a folder to another user needs root
    fs::remove_all(cache);
    fs::create_directory(cache);
    ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
    const XdgHomeCheck others = machine.check("");
    EXPECT_TRUE(others.homes.isCacheFolderLeftAlone);
    EXPECT_EQ(others.problems,
        std::vector<std::string> { cache + " is not cleaned: " + cache + " belongs to another user." });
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
