/*
 * Checks where the program's data and log folders lie, and how files from the earlier folders
 * under ~/Library are moved into them. The move tests lay out both places under a temporary home,
 * call moveFolderContents with the old folder, the new one and the home, and then compare the
 * returned counts with what is on disk. An entry is moved, set aside under an "-older" name when
 * both places have it, or left where it was and reported. Several tests repeat the move or begin
 * from a half-finished one, since it has to give the same end state at every start.
 */
#include "core/platform/AppPaths.h"
#include "support/BindMount.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace vexo {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsTest, FoldersFollowTheXdgBasesOrTheirDefaultsUnderTheHome)
{
    EXPECT_EQ(AppPaths::supportDirectory("/home/me"), "/home/me/.local/share/VexoCleaner");
    EXPECT_EQ(AppPaths::logsDirectory("/home/me/"), "/home/me/.local/state/VexoCleaner/logs");
    // A given base replaces the whole default part, .local/share included, and not just the home.
    // A slash at the end of either argument does not end up doubled.
    EXPECT_EQ(AppPaths::supportDirectory("/home/me", "/data/me"), "/data/me/VexoCleaner");
    EXPECT_EQ(AppPaths::logsDirectory("/home/me", "/state/me/"), "/state/me/VexoCleaner/logs");
    EXPECT_EQ(AppPaths::earlierSupportDirectory("/home/me"), "/home/me/Library/Application Support/VexoCleaner");
    EXPECT_EQ(AppPaths::earlierLogsDirectory("/home/me/"), "/home/me/Library/Logs/VexoCleaner");
    EXPECT_FALSE(AppPaths::home().empty());
}

// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    // A null value unsets the variable, which is not the same as an empty string: that leaves it
    // set, with nothing in it.
    ScopedVariable(const char* name, const char* value)
        : name_(name)
    {
        // The old text is copied because the pointer from getenv may no longer hold it once setenv
        // has run.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        // An empty optional means the variable was not set before, so it is removed again and not
        // left as an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AppPathsTest, OnlyAbsoluteXdgVariablesCount)
{
    struct Row {
        const char* data;
        const char* state;
        std::string expectedData;
        std::string expectedState;
    };
    // Unset, empty and relative values all give an empty base. "~/state" counts as relative,
    // because only a shell would expand the tilde.
    const Row rows[] = {
        { "/x/data", "/x/state", "/x/data", "/x/state" },
        { nullptr, nullptr, "", "" },
        { "", "", "", "" },
        { "relative/data", "~/state", "", "" },
    };
    for (const Row& row : rows) {
        // The guards live for one pass of the loop, so each row starts from the environment the
        // process had.
        ScopedVariable data("XDG_DATA_HOME", row.data);
        ScopedVariable state("XDG_STATE_HOME", row.state);
        // The cache and configuration bases follow the same rule.
        ScopedVariable cache("XDG_CACHE_HOME", row.data);
        ScopedVariable config("XDG_CONFIG_HOME", row.state);
        const AppPaths::XdgBases bases = AppPaths::xdgBasesFromEnvironment();
        EXPECT_EQ(bases.dataHome, row.expectedData);
        EXPECT_EQ(bases.stateHome, row.expectedState);
        EXPECT_EQ(bases.cacheHome, row.expectedData);
        EXPECT_EQ(bases.configHome, row.expectedState);
    }
}

TEST(AppPathsTest, CreateDirectoryMakesParentsAndAcceptsWhatIsThere)
{
    test::TempDir dir;
    // Five levels are missing below the temporary folder, from "hôme" down to "logs", and the
    // first name is not plain ASCII.
    const std::string logs = AppPaths::logsDirectory(dir.str() + "/hôme");
    EXPECT_TRUE(AppPaths::createDirectory(logs));
    EXPECT_TRUE(fs::is_directory(logs));
    EXPECT_TRUE(AppPaths::createDirectory(logs));

    // A link to a folder is a folder there.
    fs::create_directory_symlink(logs, dir.path() / "linked");
    EXPECT_TRUE(AppPaths::createDirectory(dir.str() + "/linked"));

    dir.writeFile("file", "x");
    EXPECT_FALSE(AppPaths::createDirectory(dir.str() + "/file"));
    // A plain file blocks the way both as the folder itself and as a parent of it.
    EXPECT_FALSE(AppPaths::createDirectory(dir.str() + "/file/below"));
}

// Gives each test a temporary home of its own, with the earlier and the new support folder named
// but not made. Tests create what they need through write, which also makes the parent folders.
class AppFolderMove : public ::testing::Test {
protected:
    std::string home() const { return dir.str() + "/home"; }
    std::string from() const { return AppPaths::earlierSupportDirectory(home()); }
    std::string to() const { return AppPaths::supportDirectory(home()); }

    // Writes a file with a modification time `age` in the past.
    void write(const std::string& path, const std::string& text, std::chrono::hours age = std::chrono::hours(0)) const
    {
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary and closes at the end of this statement. Were it still open
        // below, its late flush would replace the date that is set there.
        std::ofstream(path, std::ios::binary) << text;
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }

    test::TempDir dir;
};

TEST_F(AppFolderMove, MovesEveryFileAndRemovesTheEmptiedFoldersUpToTheHome)
{
    write(from() + "/history.json", "[old]");
    write(from() + "/protected-paths.txt", "~/Documents\n");
    const std::string logsFrom = AppPaths::earlierLogsDirectory(home());
    write(logsFrom + "/cleanup-2026-01-02-030405.log", "log");
    write(home() + "/Library/Logs/SomeoneElse/kept.log", "theirs");

    // The third argument is the upper bound for the clearing up: emptied parents are removed, but
    // the climb stops at the home.
    const AppPaths::FolderMove support = AppPaths::moveFolderContents(from(), to(), home());
    EXPECT_EQ(support.moved, 2);
    EXPECT_TRUE(support.keptAside.empty());
    EXPECT_TRUE(support.problems.empty());
    EXPECT_EQ(test::readText(to() + "/history.json"), "[old]");
    EXPECT_EQ(test::readText(to() + "/protected-paths.txt"), "~/Documents\n");
    // Once VexoCleaner is gone this folder is empty too and goes with it, while ~/Library still
    // holds Logs.
    EXPECT_FALSE(fs::exists(home() + "/Library/Application Support"));

    const std::string logsTo = AppPaths::logsDirectory(home());
    const AppPaths::FolderMove logs = AppPaths::moveFolderContents(logsFrom, logsTo, home());
    EXPECT_EQ(logs.moved, 1);
    EXPECT_EQ(test::readText(logsTo + "/cleanup-2026-01-02-030405.log"), "log");
    // Another program's folder keeps ~/Library and ~/Library/Logs in place.
    EXPECT_FALSE(fs::exists(logsFrom));
    EXPECT_EQ(test::readText(home() + "/Library/Logs/SomeoneElse/kept.log"), "theirs");

    // A second start finds nothing to do.
    const AppPaths::FolderMove again = AppPaths::moveFolderContents(from(), to(), home());
    EXPECT_EQ(again.moved, 0);
    EXPECT_TRUE(again.problems.empty());
}

TEST_F(AppFolderMove, ANameInBothPlacesKeepsTheNewerAndTheOlderBesideIt)
{
    // The earlier folder holds the newer history, the new folder the newer list.
    write(from() + "/history.json", "[newer history]", std::chrono::hours(1));
    // 1 hour against 48: the earlier folder's history is newer, so it takes the name and this one
    // becomes history-older.json.
    write(to() + "/history.json", "[older history]", std::chrono::hours(48));
    write(from() + "/protected-paths.txt", "~/older\n", std::chrono::hours(72));
    // 72 hours against 2: here the new folder's list stays, and the one from the earlier folder is
    // set aside.
    write(to() + "/protected-paths.txt", "~/newer\n", std::chrono::hours(2));
    // The name for the older list is already taken, so the next one gets "-older-2" and nothing
    // from a former move is overwritten.
    write(to() + "/protected-paths-older.txt", "~/kept from before\n", std::chrono::hours(100));

    const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), to(), home());
    // Both count as moved, also the list that only landed beside the newer one, since both left
    // the earlier folder.
    EXPECT_EQ(moved.moved, 2);
    EXPECT_TRUE(moved.problems.empty());
    EXPECT_EQ(moved.keptAside.size(), 2u);

    EXPECT_EQ(test::readText(to() + "/history.json"), "[newer history]");
    EXPECT_EQ(test::readText(to() + "/history-older.json"), "[older history]");
    EXPECT_EQ(test::readText(to() + "/protected-paths.txt"), "~/newer\n");
    EXPECT_EQ(test::readText(to() + "/protected-paths-older.txt"), "~/kept from before\n");
    EXPECT_EQ(test::readText(to() + "/protected-paths-older-2.txt"), "~/older\n");
    EXPECT_FALSE(fs::exists(home() + "/Library"));
}

TEST_F(AppFolderMove, LeavesAnEarlierFolderThatIsALinkAlone)
{
    write(dir.str() + "/elsewhere/history.json", "[theirs]");
    // Only the parent is made, because the link itself has to stand at from().
    fs::create_directories(fs::path(from()).parent_path());
    fs::create_directory_symlink(dir.path() / "elsewhere", from());

    const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), to(), home());
    // The link is not followed: taking the files behind it would empty a folder that belongs
    // elsewhere.
    EXPECT_EQ(moved.moved, 0);
    EXPECT_TRUE(fs::is_symlink(from()));
    EXPECT_EQ(test::readText(dir.str() + "/elsewhere/history.json"), "[theirs]");
    EXPECT_FALSE(fs::exists(to() + "/history.json"));
}

TEST_F(AppFolderMove, AnEntryThatCannotMoveStaysAndIsReported)
{
    write(from() + "/history.json", "[old]");
    // A file where the new folder should be: nothing can go there.
    write(to(), "in the way");

    const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), to(), home());
    EXPECT_EQ(moved.moved, 0);
    ASSERT_EQ(moved.problems.size(), 1u);
    // The failed move costs nothing: the file is still whole in its old place.
    EXPECT_EQ(test::readText(from() + "/history.json"), "[old]");
}

TEST_F(AppFolderMove, OneFolderUnderTwoNamesIsLeftAsItIs)
{
    // The new place a link to the earlier one, or the same folder spelt
    // another way: compared by what they are, not by their text.
    for (const bool linked : { true, false }) {
        SCOPED_TRACE(linked);
        // Each pass gets a home of its own, so the link of the first cannot affect the second.
        test::TempDir other;
        const std::string homeFolder = other.str() + "/home";
        const std::string earlier = AppPaths::earlierSupportDirectory(homeFolder);
        write(earlier + "/history.json", "[history]");
        write(earlier + "/protected-paths.txt", "~/Documents\n");
        // Differs from the earlier path by "/./" and the slash at the end, so comparing the texts
        // would take them for two folders.
        std::string target = homeFolder + "/Library/Application Support/./VexoCleaner/";
        if (linked) {
            target = AppPaths::supportDirectory(homeFolder);
            fs::create_directories(fs::path(target).parent_path());
            fs::create_directory_symlink(earlier, target);
        }
        // Without noticing that it is one folder, the move would find every name in both places
        // and set aside or remove the only copy.
        for (int start = 0; start < 2; ++start) {
            const AppPaths::FolderMove moved = AppPaths::moveFolderContents(earlier, target, homeFolder);
            EXPECT_TRUE(moved.isSameFolder);
            EXPECT_EQ(moved.moved, 0);
            EXPECT_TRUE(moved.keptAside.empty());
            EXPECT_TRUE(moved.problems.empty());
            EXPECT_EQ(test::folderNames(earlier), (std::vector<std::string> { "history.json", "protected-paths.txt" }));
        }
    }
}

TEST_F(AppFolderMove, ANewFolderInsideTheEarlierOneTakesItsFilesAndStaysPut)
{
    // $XDG_DATA_HOME set to the earlier folder itself.
    write(from() + "/history.json", "[history]");
    // This is from() + "/VexoCleaner", which does not exist yet and lies within the folder being
    // emptied.
    const std::string inside = AppPaths::supportDirectory(home(), from());
    for (int start = 0; start < 2; ++start) {
        const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), inside, home());
        // The first start moves the one file. The second finds only the new folder itself, which
        // cannot go inside itself, and so moves nothing.
        EXPECT_EQ(moved.moved, start == 0 ? 1 : 0);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(moved.problems.empty()) << moved.problems.front();
        EXPECT_EQ(test::folderNames(from()), std::vector<std::string> { "VexoCleaner" });
        EXPECT_EQ(test::readText(inside + "/history.json"), "[history]");
    }
}

TEST_F(AppFolderMove, AMoveCutShortIsFinishedAtTheNextStart)
{
    // Renamed into place but the original not yet removed: same bytes, same date.
    write(from() + "/history.json", "[history]", std::chrono::hours(5));
    write(to() + "/history.json", "[history]");
    // With the same date as well as the same bytes, the pair is taken as one file already moved
    // and not as two versions, so no "-older" copy appears.
    fs::last_write_time(to() + "/history.json", fs::last_write_time(from() + "/history.json"));
    // An empty lock file of the earlier folder holds nothing and goes.
    write(from() + "/.history.json.lock", "");

    const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), to(), home());
    // The history counts although its bytes were already in place; the empty lock file does not
    // count.
    EXPECT_EQ(moved.moved, 1);
    EXPECT_TRUE(moved.keptAside.empty());
    EXPECT_TRUE(moved.problems.empty());
    EXPECT_EQ(test::folderNames(to()), std::vector<std::string> { "history.json" });
    EXPECT_FALSE(fs::exists(home() + "/Library"));
}

TEST_F(AppFolderMove, APartialCopyAcrossFileSystemsIsMadeAgain)
{
    // ~/Library on a mount of its own: a rename to the new place cannot cross it.
    write(dir.str() + "/elsewhere/Application Support/VexoCleaner/protected-paths.txt", "~/Documents\n~/Music\n");
    // The mount needs an existing folder to stand on.
    fs::create_directories(home() + "/Library");
    test::BindMount library(dir.path() / "elsewhere", home() + "/Library");
    // Not every system lets a test mount, so the test is skipped with the reason and does not
    // fail.
    if (!library.isMounted())
        GTEST_SKIP() << library.refusal();
    // What a move stopped part-way through the copy left.
    write(to() + "/.protected-paths.txt.moving", "~/Docu");

    const AppPaths::FolderMove moved = AppPaths::moveFolderContents(from(), to(), home());
    EXPECT_EQ(moved.moved, 1);
    EXPECT_TRUE(moved.problems.empty()) << moved.problems.front();
    // The list shows that the half-written ".moving" file is gone; its text "~/Docu" must not
    // reach the final file either.
    EXPECT_EQ(test::folderNames(to()), std::vector<std::string> { "protected-paths.txt" });
    EXPECT_EQ(test::readText(to() + "/protected-paths.txt"), "~/Documents\n~/Music\n");
    // Only the program's own folder is looked for here: ~/Library is a mount point, which cannot
    // be removed while it is mounted.
    EXPECT_FALSE(fs::exists(from()));
}

} // namespace
} // namespace vexo
