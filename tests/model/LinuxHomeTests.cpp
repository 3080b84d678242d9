// The program over a home shaped like a Linux desktop's: what a preview of the
// default selection finds, what a cleanup removes and leaves, and the move of
// the program's own files out of the Mac's places on its first start.
#include "core/history/ActivityStore.h"
#include "core/platform/AppPaths.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "support/FileFixtures.h"
#include "support/LinuxHomeFixtures.h"
#include "support/ScannerFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;

TEST(ModelLinuxHome, PreviewFindsTheCachesAndACleanupRemovesThemAndNothingElse)
{
    ModelFixture fixture;
    const test::LinuxHome made = test::buildLinuxHome(fixture.home().toStdString());
    // What the run itself writes (history, operation log) may change too.
    std::vector<std::string> changing = made.cleanedLocations;
    changing.insert(changing.end(), { ".local/share/VexoCleaner", ".local/state/VexoCleaner" });
    const auto before = test::contentsOutside(made.home, changing);
    for (const std::string& relative : made.kept)
        ASSERT_TRUE(before.contains(relative)) << relative;
    std::map<std::string, std::string> keptInCaches;
    for (const std::string& relative : made.keptInCaches)
        keptInCaches[relative] = test::readText(made.home / relative);

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::preview)));
    EXPECT_EQ(model.lastFoundBytes(), made.cacheBytes());
    for (const auto& file : made.caches)
        EXPECT_TRUE(fs::exists(made.home / file.path)) << file.path;

    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    EXPECT_EQ(model.cleanError(), std::nullopt);
    EXPECT_EQ(model.lastFreedBytes(), made.cacheBytes());
    for (const auto& file : made.caches)
        EXPECT_FALSE(fs::exists(made.home / file.path)) << file.path;
    // The folders themselves stay; only what was in them went.
    for (const char* folder : { ".cache", ".local/share/Steam/appcache", ".config/Code/Cache", ".npm/_cacache" })
        EXPECT_TRUE(fs::is_directory(made.home / folder)) << folder;
    EXPECT_EQ(test::contentsOutside(made.home, changing), before);
    // User data kept in cache folders is left byte for byte.
    for (const auto& [relative, text] : keptInCaches) {
        ASSERT_TRUE(fs::is_regular_file(made.home / relative)) << relative;
        EXPECT_EQ(test::readText(made.home / relative), text) << relative;
    }
}

TEST(ModelLinuxHome, AMovedCacheFolderIsCleanedInsteadOfTheHomesAndStays)
{
    ModelFixture fixture;
    const fs::path moved = fixture.tempDir().path() / "elsewhere/cache";
    fixture.cacheHome = QString::fromStdString(moved.string());
    const fs::path home = fixture.home().toStdString();
    const std::int64_t cacheBytes = test::allocatedBytes(test::writeBytes(moved / "fontconfig/c0ffee.cache-8", 6000))
        + test::allocatedBytes(test::writeBytes(moved / "pip/http-v2/a/0123.body", 4000));
    test::writeBytes(moved / "keepassxc/keepassxc.ini", 300);
    test::writeBytes(home / ".cache/old-place/leftover.bin", 5000);

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    EXPECT_EQ(model.cleanError(), std::nullopt);
    EXPECT_EQ(model.lastFreedBytes(), cacheBytes);
    EXPECT_FALSE(fs::exists(moved / "fontconfig"));
    EXPECT_FALSE(fs::exists(moved / "pip/http-v2"));
    EXPECT_TRUE(fs::is_directory(moved));
    EXPECT_TRUE(fs::exists(moved / "keepassxc/keepassxc.ini"));
    EXPECT_TRUE(fs::exists(home / ".cache/old-place/leftover.bin"));
}

// Terraform's plugin cache where the environment puts it: the cleanup keeps
// it, whatever it holds, and takes what is beside it.
TEST(ModelLinuxHome, TheTerraformPluginCacheTheEnvironmentNamesStays)
{
    ModelFixture fixture;
    const fs::path home = fixture.home().toStdString();
    const fs::path provider = test::writeBytes(home / ".cache/tf/linux_amd64/terraform-provider-aws_v2.70.0_x4", 6000);
    const std::int64_t cacheBytes
        = test::allocatedBytes(test::writeBytes(home / ".cache/thumbnails/normal/0a1b.png", 5000));
    fixture.terraform.pluginCacheDir = (home / ".cache/tf").string();

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    EXPECT_EQ(model.cleanError(), std::nullopt);
    EXPECT_EQ(model.lastFreedBytes(), cacheBytes);
    EXPECT_TRUE(fs::exists(provider));
}

// The cache folder is checked again when each cleanup starts: one that was
// fine when the window opened and has since become a place someone else can
// change (here turned into a link to the documents) is set aside for
// ~/.cache, and the run's log says why.
TEST(ModelLinuxHome, ACacheFolderIsCheckedAgainWhenEachCleanupStarts)
{
    ModelFixture fixture;
    const fs::path shared = fixture.tempDir().path() / "shared";
    const fs::path moved = shared / "cache";
    fixture.cacheHome = QString::fromStdString(moved.string());
    const fs::path home = fixture.home().toStdString();
    test::writeBytes(moved / "fontconfig/c0ffee.cache-8", 6000);
    const std::int64_t homeCacheBytes
        = test::allocatedBytes(test::writeBytes(home / ".cache/thumbnails/normal/0a1b.png", 5000));
    const fs::path thesis = test::writeBytes(home / "Documents/thesis/chapter1.odt", 7000);
    const fs::path notes = test::writeBytes(home / "Documents/notes.txt", 300);

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::preview)));
    EXPECT_EQ(model.lastFoundBytes(), test::allocatedBytes(moved / "fontconfig/c0ffee.cache-8"));

    // While the window is open, the folder above becomes writable by every
    // user and the cache folder a link to the documents.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    fs::remove_all(moved);
    fs::create_directory_symlink(home / "Documents", moved);

    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    EXPECT_TRUE(fs::exists(thesis));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_EQ(model.lastFreedBytes(), homeCacheBytes);
    EXPECT_FALSE(fs::exists(home / ".cache/thumbnails/normal/0a1b.png"));
    const QString why = QStringLiteral("XDG_CACHE_HOME (%1) is not used as the cache folder: %2 can be changed by "
                                       "every user. %3/.cache is cleaned instead.")
                            .arg(fixture.cacheHome, QString::fromStdString(fs::canonical(shared).string()),
                                QString::fromStdString(fs::canonical(home).string()));
    EXPECT_TRUE(test::logTexts(model).contains(why)) << test::logTexts(model).join(u'\n').toStdString();
    ASSERT_TRUE(model.lastSessionLogURL().has_value());
    EXPECT_NE(test::readText(model.lastSessionLogURL()->toStdString()).find(why.toStdString()), std::string::npos);
}

// A data folder set aside: every cleanup, preview or not, and every removal
// of an application says why in its log, console and file alike.
TEST(ModelLinuxHome, EveryRunSaysWhyADataFolderWasSetAside)
{
    ModelFixture fixture;
    fixture.dataHome = fixture.home();
    const QString home = QString::fromStdString(fs::canonical(fixture.home().toStdString()).string());
    const QString why = QStringLiteral("XDG_DATA_HOME (%1) is not used for the Trash: it is your home folder or holds "
                                       "it. The Trash in %2/.local/share/Trash is emptied instead.")
                            .arg(fixture.home(), home);
    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    for (const CleanRunKind kind : { CleanRunKind::preview, CleanRunKind::clean }) {
        ASSERT_TRUE(test::finishes(model.startClean(kind)));
        EXPECT_EQ(test::logTexts(model).count(why), 1);
        ASSERT_TRUE(model.lastSessionLogURL().has_value());
        EXPECT_NE(test::readText(model.lastSessionLogURL()->toStdString()).find(why.toStdString()), std::string::npos);
        model.clearLog();
    }
}

// ~/.cache is cleaned only as the real folder itself: a link to the
// documents leaves them as they are, nothing is cleaned through it, and the
// run's log says why.
TEST(ModelLinuxHome, ACacheFolderThatIsALinkIsNotCleanedThrough)
{
    ModelFixture fixture;
    const fs::path home = fs::canonical(fixture.home().toStdString());
    const fs::path thesis = test::writeBytes(home / "Documents/thesis/chapter1.odt", 7000);
    const fs::path thumbnail = test::writeBytes(home / "Documents/thumbnails/normal/0a1b.png", 5000);
    const fs::path font = test::writeBytes(home / "Documents/fontconfig/c0ffee.cache-8", 6000);
    fs::create_directory_symlink(home / "Documents", home / ".cache");

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    EXPECT_EQ(model.lastFreedBytes(), 0);
    for (const fs::path& kept : { thesis, thumbnail, font })
        EXPECT_TRUE(fs::exists(kept)) << kept;
    const QString why = QStringLiteral(
        "%1/.cache is not cleaned: it is a link to %1/Documents, and nothing is cleaned through a link.")
                            .arg(QString::fromStdString(home.string()));
    EXPECT_TRUE(test::logTexts(model).contains(why)) << test::logTexts(model).join(u'\n').toStdString();
    ASSERT_TRUE(model.lastSessionLogURL().has_value());
    EXPECT_NE(test::readText(model.lastSessionLogURL()->toStdString()).find(why.toStdString()), std::string::npos);
}

// The data folder is checked again when each run starts, and used where it
// really is: one turned, between two runs, into a link another user could
// have made (into a project that holds a folder shaped like a Trash) is set
// aside for ~/.local/share, and the run's log says why.
TEST(ModelLinuxHome, ADataFolderIsCheckedAgainWhenEachRunStarts)
{
    ModelFixture fixture;
    const fs::path shared = fixture.tempDir().path() / "shared";
    const fs::path data = shared / "data";
    fixture.dataHome = QString::fromStdString(data.string());
    const fs::path home = fixture.home().toStdString();
    test::writeBytes(data / "Trash/files/old.txt", 4000);
    test::writeBytes(data / "Trash/info/old.txt.trashinfo", 60);
    const fs::path page = test::writeBytes(home / "Projects/site/Trash/files/index.html", 3000);
    test::writeBytes(home / "Projects/site/Trash/info/index.html.trashinfo", 60);
    const fs::path thrown = test::writeBytes(home / ".local/share/Trash/files/thrown.txt", 2000);
    test::writeBytes(home / ".local/share/Trash/info/thrown.txt.trashinfo", 60);

    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    model.refreshAccess();
    ASSERT_TRUE(test::finishes(model.emptyTrash()));
    EXPECT_FALSE(fs::exists(data / "Trash/files/old.txt"));
    EXPECT_TRUE(fs::exists(thrown));

    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    fs::remove_all(data);
    fs::create_directory_symlink(home / "Projects/site", data);
    model.clearLog();
    ASSERT_TRUE(test::finishes(model.emptyTrash()));
    EXPECT_TRUE(fs::exists(page));
    EXPECT_FALSE(fs::exists(thrown));
    const QString why = QStringLiteral("XDG_DATA_HOME (%1) is not used for the Trash: %2 can be changed by every user. "
                                       "The Trash in %3/.local/share/Trash is emptied instead.")
                            .arg(fixture.dataHome, QString::fromStdString(fs::canonical(shared).string()),
                                QString::fromStdString(fs::canonical(home).string()));
    EXPECT_TRUE(test::logTexts(model).contains(why)) << test::logTexts(model).join(u'\n').toStdString();
}

// An entry of the history, dated `hour` hours into some day.
ActivityStore::Entry run(const std::string& title, int hour)
{
    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = title;
    entry.arguments = { "clean" };
    entry.startedAt = std::chrono::system_clock::time_point(std::chrono::hours(480'000 + hour));
    entry.endedAt = entry.startedAt + std::chrono::seconds(5);
    return entry;
}

void setAge(const std::string& path, std::chrono::hours age)
{
    const auto when = std::chrono::system_clock::now() - age;
    test::setTimes(path, when, when);
}

TEST(ModelLinuxHome, TheFirstStartMovesTheFilesFromTheMacsPlacesKeepingTheNewerHistory)
{
    ModelFixture fixture;
    const std::string home = fixture.home().toStdString();
    const std::string earlier = AppPaths::earlierSupportDirectory(home);
    const std::string support = AppPaths::supportDirectory(home);
    // A home with both: the earlier place holds the newer history.
    ASSERT_TRUE(ActivityStore::append(run("Cleanup in the new place", 1), support));
    ASSERT_TRUE(ActivityStore::append(run("Cleanup in the earlier place", 2), earlier));
    setAge(support + "/history.json", std::chrono::hours(30));
    setAge(earlier + "/history.json", std::chrono::hours(1));
    fs::create_directories(home + "/Documents");
    std::ofstream(earlier + "/protected-paths.txt") << "~/Documents\n";
    const std::string earlierLogs = AppPaths::earlierLogsDirectory(home);
    fs::create_directories(earlierLogs);
    std::ofstream(earlierLogs + "/cleanup-2026-01-02-030405.log") << "an earlier run\n";

    AppModel& model = fixture.model();
    EXPECT_EQ(model.supportFolder().toStdString(), support);
    ASSERT_TRUE(test::finishes(model.loadHistory()));
    ASSERT_TRUE(model.history() && model.history()->sessions);
    ASSERT_EQ(model.history()->sessions->size(), 1u);
    EXPECT_EQ(model.history()->sessions->front().command, "Cleanup in the earlier place");
    EXPECT_NE(test::readText(support + "/history-older.json").find("Cleanup in the new place"), std::string::npos);

    model.refreshProtectedPaths();
    EXPECT_EQ(model.protectedPaths(), QStringList { QString::fromStdString(home + "/Documents") });
    EXPECT_EQ(test::readText(AppPaths::logsDirectory(home) + "/cleanup-2026-01-02-030405.log"), "an earlier run\n");
    EXPECT_FALSE(fs::exists(home + "/Library"));

    const QStringList lines = test::logTexts(model);
    EXPECT_TRUE(lines.contains(QStringLiteral("Moved the program's files from %1 to %2.")
                                   .arg(QString::fromStdString(earlier), QString::fromStdString(support))));
    EXPECT_TRUE(lines.contains(QStringLiteral("%1 was in both places; the older copy is kept as %2.")
                                   .arg(QString::fromStdString(support + "/history.json"),
                                       QString::fromStdString(support + "/history-older.json"))));

    // The next start finds nothing more to move and says nothing about it.
    AppModel& again = fixture.restartModel();
    EXPECT_FALSE(test::logTexts(again).join(u'\n').contains(QStringLiteral("Moved the program's files")));
}

} // namespace
} // namespace vexo
