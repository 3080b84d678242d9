/*
 * Checks removeTree on real trees built in a temporary folder. A test lays out files, folders and
 * links, calls removeTree with a path string and then looks at both the returned std::error_code
 * and what is still on disk. The cases cover what must go, what must stay because it lies behind a
 * link, which paths are refused, and how a walk behaves when the tree is very deep or partly
 * locked.
 */
#include "core/platform/RemoveTree.h"
#include "core/platform/LiteralFolder.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

using test::isPresent;
using test::TempDir;

TEST(RemoveTreeTest, RemovesFilesLinksAndFoldersWithEverythingInThem)
{
    TempDir dir;
    const fs::path file = dir.writeFile("file.bin", "12345");
    const fs::path folder = dir.makeDir("cache");
    dir.writeFile("cache/a/b/c.txt", "c");
    dir.writeFile("cache/.hidden", "h");
    dir.writeFile("cache/Ünïcødé/ö.txt", "u");
    dir.makeDir("cache/empty");
    // The target is relative to the folder holding the link, so this link points inside the tree,
    // at the same file the hard link below names a second time.
    fs::create_symlink("a/b/c.txt", folder / "link");
    fs::create_hard_link(folder / "a/b/c.txt", folder / "hard");
    // A pipe has to be unlinked without a plain open for reading, which would block until a writer
    // came.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const fs::path danglingLink = dir.path() / "dangling";
    fs::create_symlink("nowhere", danglingLink);

    // An error_code is true when it holds an error, so EXPECT_FALSE here means the removal
    // succeeded.
    EXPECT_FALSE(removeTree(file.string()));
    EXPECT_FALSE(removeTree(folder.string() + "/"));
    EXPECT_FALSE(removeTree(danglingLink.string()));
    EXPECT_FALSE(isPresent(file));
    EXPECT_FALSE(isPresent(folder));
    EXPECT_FALSE(isPresent(danglingLink));
}

TEST(RemoveTreeTest, NeverFollowsLinksOutOfTheTree)
{
    TempDir dir;
    dir.writeFile("outside/keep.txt", "keep");
    dir.writeFile("outside/sub/deeper.txt", "keep");
    const fs::path outsideFile = dir.writeFile("lonely.txt", "keep");
    // The links go into "item/inner", one level below the folder that is removed, so the walk
    // meets them on its way down and not as its starting point.
    const fs::path item = dir.makeDir("item/inner");
    fs::create_directory_symlink(dir.path() / "outside", item / "toFolder");
    fs::create_symlink(outsideFile, item / "toFile");

    EXPECT_FALSE(removeTree((dir.path() / "item").string()));
    EXPECT_FALSE(isPresent(dir.path() / "item"));
    EXPECT_TRUE(isPresent(dir.path() / "outside/keep.txt"));
    EXPECT_TRUE(isPresent(dir.path() / "outside/sub/deeper.txt"));
    EXPECT_TRUE(isPresent(outsideFile));

    // The item itself being a link to a folder: only the link goes.
    const fs::path link = dir.path() / "linkItem";
    fs::create_directory_symlink(dir.path() / "outside", link);
    EXPECT_FALSE(removeTree(link.string()));
    EXPECT_FALSE(isPresent(link));
    EXPECT_TRUE(isPresent(dir.path() / "outside/keep.txt"));
}

TEST(RemoveTreeTest, AFolderOnTheWayThatIsALinkIsNeverFollowed)
{
    TempDir dir;
    dir.writeFile("outside/cache/item/keep.txt", "keep");
    // Two layouts lead to the same outside item: in "link/cache/item" the link is higher up the
    // path, in "real/cache/item" it is the item's direct parent.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "link");
    dir.makeDir("real");
    fs::create_directory_symlink(dir.path() / "outside/cache", dir.path() / "real/cache");

    EXPECT_EQ(removeTree((dir.path() / "link/cache/item").string()), linkOnPathError());
    EXPECT_EQ(removeTree((dir.path() / "real/cache/item").string()), linkOnPathError());
    EXPECT_TRUE(isPresent(dir.path() / "outside/cache/item/keep.txt"));
}

TEST(RemoveTreeTest, MissingItemOrParentIsDisappeared)
{
    TempDir dir;
    EXPECT_EQ(removeTree((dir.path() / "gone").string()), std::errc::no_such_file_or_directory);
    // A missing parent gives the same error as a missing item, so a caller need not tell the two
    // apart.
    EXPECT_EQ(removeTree((dir.path() / "gone/child").string()), std::errc::no_such_file_or_directory);
    EXPECT_EQ(removeTree("/"), std::errc::invalid_argument);
    EXPECT_EQ(removeTree((dir.path() / "..").string()), std::errc::invalid_argument);
}

// Builds a chain of nested folders by descriptor, so its paths can be far
// longer than PATH_MAX; puts a file at every 100th level.
void makeDeepChain(const fs::path& top, int depth)
{
    // ASSERT macros return from this helper only, which is why it must return void; the calling
    // test carries on after a failure here.
    ASSERT_EQ(::mkdir(top.c_str(), 0700), 0);
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < depth; ++level) {
        // With a depth of 3000 this holds for levels 0, 100 and so on up to 2900, which makes 30
        // files.
        if (level % 100 == 0) {
            const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(file, 0);
            ::close(file);
        }
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        // The child is opened before its parent is closed, so the chain needs two descriptors at
        // most, whatever the depth.
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    ::close(fd);
}

TEST(RemoveTreeTest, RemovesATreeDeeperThanPathsAndDescriptorsAllow)
{
    TempDir dir;
    constexpr int depth = 3000; // about 6000 characters of path, beyond PATH_MAX
    const fs::path top = dir.path() / "deep";
    makeDeepChain(top, depth);

    // With only 256 descriptors the walk must not hold one per level.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // Only the soft limit changes, and min() keeps it from being raised. As the hard limit stays,
    // the saved value can be put back without privileges.
    lowered.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // The result is kept and checked after the old limit is back, so a failed expectation cannot
    // leave the rest of the process with few descriptors.
    const std::error_code error = removeTree(top.string());
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(error) << error.message();
    EXPECT_FALSE(isPresent(top));
}

TEST(RemoveTreeTest, PartlyRemovedFolderReportsTheFirstErrorAndGoesOn)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root may remove anything";
    TempDir dir;
    const fs::path item = dir.makeDir("item");
    dir.writeFile("item/a-locked/stuck.txt", "s");
    dir.writeFile("item/b-free/gone.txt", "g");
    dir.writeFile("item/c.txt", "c");
    // Without write permission the folder can be listed and entered, but its file cannot be
    // unlinked. Both "a-locked" and "item" then stay non-empty, yet the error expected below is
    // the first one, permission denied, and not a later "not empty".
    fs::permissions(item / "a-locked", fs::perms::owner_read | fs::perms::owner_exec);

    const std::error_code error = removeTree(item.string());
    // Write permission comes back before the checks so that the folder can be emptied afterwards.
    fs::permissions(item / "a-locked", fs::perms::owner_all);

    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_TRUE(isPresent(item / "a-locked/stuck.txt"));
    EXPECT_FALSE(isPresent(item / "b-free"));
    EXPECT_FALSE(isPresent(item / "c.txt"));
}

TEST(RemoveTreeTest, UnreadableEmptyFolderStillGoes)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root may read anything";
    TempDir dir;
    const fs::path item = dir.makeDir("item/closed");
    // A folder with no permissions cannot be opened to list it, but removing an empty folder needs
    // write permission on its parent only.
    fs::permissions(item, fs::perms::none);
    EXPECT_FALSE(removeTree((dir.path() / "item").string()));
    EXPECT_FALSE(isPresent(dir.path() / "item"));
}

} // namespace
} // namespace vexo
