// The program's own folders at start-up: one folder reached under two names,
// a new place that cannot be written, and a protected list left behind in the
// earlier place.
#include "app/model/GuardCache.h"
#include "app/model/ProtectedPathsFile.h"
#include "core/history/ActivityStore.h"
#include "core/platform/AppPaths.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;

// A minimal finished run for the history, with a random id so that two entries do not share one.
ActivityStore::Entry run(const std::string& title)
{
    ActivityStore::Entry entry;
    entry.id = Uuid::random();
    entry.title = title;
    // A fixed time, 480'000 hours or 20'000 days after the clock's epoch, so the entry does not
    // depend on when the test runs.
    entry.startedAt = std::chrono::system_clock::time_point(std::chrono::hours(480'000));
    entry.endedAt = entry.startedAt;
    return entry;
}

// A home whose earlier support folder holds a history and a protected list
// naming ~/Documents.
struct EarlierFiles {
    explicit EarlierFiles(const ModelFixture& fixture)
        : home(fixture.home().toStdString())
        , earlier(AppPaths::earlierSupportDirectory(home))
    {
        fs::create_directories(home + "/Documents");
        fs::create_directories(earlier);
        // The temporary stream is closed at the end of the statement, so the list is on disk
        // before a model is built.
        std::ofstream(earlier + "/protected-paths.txt") << "~/Documents\n";
        EXPECT_TRUE(ActivityStore::append(run("Earlier cleanup"), earlier));
    }
    // Declared before `earlier`, which is computed from it: members are initialised in the order
    // of declaration, not in that of the initialiser list.
    std::string home;
    std::string earlier;
};

// If the program took the two names for two folders, moving files from the earlier place to the
// new one would move them onto themselves. The test expects the files untouched, the protection in
// force and no message about a move.
TEST(ModelAppFolders, OneFolderUnderTwoNamesKeepsItsFilesAndItsProtections)
{
    // Either the new place is a symlink to the earlier folder, or its path is the same folder
    // spelled with "/./" and "//". In both cases the two strings differ, so comparing text would
    // not reveal that the folder is one.
    enum class Shape { newPlaceLinksToEarlier, dataHomeIsTheEarlierParent };
    for (const Shape shape : { Shape::newPlaceLinksToEarlier, Shape::dataHomeIsTheEarlierParent }) {
        SCOPED_TRACE(static_cast<int>(shape));
        ModelFixture fixture;
        const EarlierFiles files(fixture);
        AppEnvironment environment = fixture.environment();
        if (shape == Shape::newPlaceLinksToEarlier) {
            const std::string support = environment.supportFolder.toStdString();
            // Just the parent is created, since the link itself needs its own name to be free.
            fs::create_directories(fs::path(support).parent_path());
            fs::create_directory_symlink(files.earlier, support);
        } else {
            // $XDG_DATA_HOME=~/Library/Application Support, written another way.
            environment.supportFolder
                = QString::fromStdString(files.home + "/Library/./Application Support//VexoCleaner");
        }
        // The second start runs on what the first one left behind, so damage that shows up one
        // start later is caught too.
        for (int start = 0; start < 2; ++start) {
            // The model takes its environment by move, so each start needs a new one, with the
            // support folder under test carried over.
            AppEnvironment again = fixture.environment();
            again.supportFolder = environment.supportFolder;
            AppModel model(std::move(again));
            // The whole listing is compared: a lost file fails here, and so does a leftover such
            // as a renamed copy.
            EXPECT_EQ(test::folderNames(files.earlier),
                (std::vector<std::string> { ".history.json.lock", "history.json", "protected-paths.txt" }));
            model.refreshProtectedPaths();
            EXPECT_EQ(model.protectedPaths(), QStringList { QString::fromStdString(files.home + "/Documents") });
            const GuardResult guard = model.currentGuard();
            ASSERT_TRUE(guard.guard);
            // The list has to reach the guard that decides about removals, not just the paths
            // shown to the user.
            EXPECT_FALSE(guard.guard->decide(files.home + "/Documents", files.home).isAllowed());
            EXPECT_FALSE(test::logTexts(model).join(u'\n').contains(QStringLiteral("Moved the program's files")));
        }
    }
}

TEST(ModelAppFolders, ANewPlaceThatCannotBeWrittenKeepsTheEarlierFolderInUse)
{
    ModelFixture fixture;
    const EarlierFiles files(fixture);
    AppEnvironment environment = fixture.environment();
    // A file where a folder on the way should be: not even root can write there.
    std::ofstream(files.home + "/blocked") << "a file";
    const QString unwritable = QString::fromStdString(files.home + "/blocked/VexoCleaner");
    environment.supportFolder = unwritable;

    AppModel model(std::move(environment));
    // The model reports the folder it really uses, not the one it was given in the environment.
    EXPECT_EQ(model.supportFolder().toStdString(), files.earlier);
    const QString log = test::logTexts(model).join(u'\n');
    EXPECT_TRUE(log.contains(unwritable + QStringLiteral(" cannot be written"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("so the program keeps using ") + QString::fromStdString(files.earlier)));

    model.refreshProtectedPaths();
    EXPECT_EQ(model.protectedPaths(), QStringList { QString::fromStdString(files.home + "/Documents") });
    ASSERT_TRUE(test::finishes(model.loadHistory()));
    ASSERT_TRUE(model.history() && model.history()->sessions);
    // The one session is the entry EarlierFiles appended, so the history is read from the earlier
    // folder as well.
    EXPECT_EQ(model.history()->sessions->size(), 1u);
}

// Calls the list's loader and the guard cache directly, without an AppModel, so no start-up code
// can move the earlier list first.
TEST(ModelAppFolders, AProtectedListLeftInTheEarlierPlaceIsStillRead)
{
    ModelFixture fixture;
    const std::string home = fixture.home().toStdString();
    const std::string earlier = AppPaths::earlierSupportDirectory(home);
    fs::create_directories(home + "/Documents");
    fs::create_directories(earlier);
    std::ofstream(earlier + "/protected-paths.txt") << "~/Documents\n";
    const QString support = QString::fromStdString(AppPaths::supportDirectory(home));
    // The new folder exists but holds no list, which is the case where the earlier list is used.
    fs::create_directories(support.toStdString());

    const ProtectedPathsFile file = ProtectedPathsFile::load(support, fixture.home());
    ASSERT_TRUE(file.list);
    EXPECT_EQ(file.list->paths, std::vector<std::string> { home + "/Documents" });
    // An edit is saved in the new place, with what was read.
    EXPECT_EQ(file.list->fileURL, ProtectedPathsFile::location(support).toStdString());

    GuardCache cache;
    const GuardResult guard = cache.guard(support, fixture.home());
    ASSERT_TRUE(guard.guard);
    EXPECT_FALSE(guard.guard->decide(home + "/Documents", home).isAllowed());

    // Once the new place has its own list, that one is read.
    std::ofstream(ProtectedPathsFile::location(support).toStdString()) << "# nothing\n";
    // A list with nothing but a comment is still a list: it gives no paths, and ~/Documents from
    // the earlier one is not added to it.
    EXPECT_TRUE(ProtectedPathsFile::load(support, fixture.home()).list->paths.empty());
    // And one that cannot be read in the earlier place stops runs too.
    fs::remove(ProtectedPathsFile::location(support).toStdString());
    // The new list is gone again, so the earlier place counts once more. Its file has to go before
    // a folder can take the same name, and a folder there cannot be read as a list.
    fs::remove(earlier + "/protected-paths.txt");
    fs::create_directory(earlier + "/protected-paths.txt");
    EXPECT_FALSE(GuardCache::readProblem(support, fixture.home()).isEmpty());
}

// The cleanup has to remove a foreign folder in ~/.cache and spare the program's support, logs,
// config and state folders beside it.
TEST(ModelAppFolders, ACleanupOfTheCacheFolderLeavesTheProgramsOwnFoldersInIt)
{
    // $XDG_DATA_HOME, $XDG_STATE_HOME and $XDG_CONFIG_HOME inside ~/.cache,
    // whose every item the application caches target removes.
    ModelFixture fixture;
    const std::string home = fixture.home().toStdString();
    const std::string cache = home + "/.cache";
    AppEnvironment environment = fixture.environment();
    environment.supportFolder = QString::fromStdString(AppPaths::supportDirectory(home, cache + "/data"));
    environment.logsFolder = QString::fromStdString(AppPaths::logsDirectory(home, cache));
    // Config and state folders have no field of their own in this setup, so they are passed as a
    // list next to the support and logs folders.
    environment.ownFolders = { QString::fromStdString(AppPaths::configDirectory(home, cache + "/config")),
        QString::fromStdString(AppPaths::stateDirectory(home, cache)) };
    // Read now, because the environment is moved into the model further down.
    const std::string support = environment.supportFolder.toStdString();
    fs::create_directories(home + "/Documents");
    fs::create_directories(support);
    std::ofstream(support + "/protected-paths.txt") << "~/Documents\n";
    ASSERT_TRUE(ActivityStore::append(run("Earlier cleanup"), support));
    fs::create_directories(cache + "/config/VexoCleaner");
    std::ofstream(cache + "/config/VexoCleaner/VexoCleaner.json") << "{}";
    fs::create_directories(cache + "/some-app");
    std::ofstream(cache + "/some-app/blob") << std::string(10000, 'x');

    AppModel model(std::move(environment));
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::clean)));
    // Shows that the cleanup really removed things; without it the checks for surviving files
    // would also pass for a run that did nothing.
    EXPECT_FALSE(fs::exists(cache + "/some-app"));
    EXPECT_EQ(test::readText(support + "/protected-paths.txt"), "~/Documents\n");
    // The entry appended above plus the one for this cleanup. Had the run removed its own history,
    // just the new entry would be left.
    EXPECT_EQ(ActivityStore::load(support).size(), 2u);
    EXPECT_EQ(test::readText(cache + "/config/VexoCleaner/VexoCleaner.json"), "{}");
    EXPECT_FALSE(test::folderNames(cache + "/VexoCleaner/logs").empty());
}

} // namespace
} // namespace vexo
