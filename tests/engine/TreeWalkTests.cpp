#include "core/platform/TreeWalk.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct Seen {
    FileKind kind;
    int depth;
    bool hasValues;
};

std::map<std::string, Seen> walkAll(
    const std::string& folder, std::int64_t* unreadable = nullptr, std::vector<std::string>* order = nullptr)
{
    std::map<std::string, Seen> seen;
    TreeWalk walk(folder);
    EXPECT_TRUE(walk.isOpen()) << folder;
    TreeEntry entry;
    while (walk.next(entry)) {
        const std::string path = walk.currentPath();
        EXPECT_EQ(fs::path(path).filename().string(), std::string(entry.name));
        seen[path] = Seen { entry.values.kind, entry.depth, entry.hasValues };
        if (order)
            order->push_back(path);
    }
    if (unreadable)
        *unreadable = walk.unreadableCount();
    return seen;
}

TEST(TreeWalkTest, VisitsEveryEntryOnceParentsFirstAndNeverFollowsLinks)
{
    TempDir temp;
    temp.writeFile("tree/a.txt", "a");
    temp.writeFile("tree/.hidden", "h");
    temp.writeFile("tree/sub/b.txt", "b");
    temp.writeFile("tree/sub/deeper/c.txt", "c");
    temp.writeFile("tree/Ünïcode ✓/d.txt", "d");
    temp.makeDir("tree/empty");
    temp.writeFile("elsewhere/secret.txt", "s");
    fs::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "tree/link-to-folder");
    fs::create_symlink(temp.path() / "missing", temp.path() / "tree/dangling");
    test::makeFifo(temp.path() / "tree/sub/pipe");

    const std::string root = temp.str() + "/tree";
    std::int64_t unreadable = -1;
    std::vector<std::string> order;
    const auto seen = walkAll(root, &unreadable, &order);

    const std::map<std::string, std::pair<FileKind, int>> expected = {
        { "a.txt", { FileKind::regularFile, 1 } },
        { ".hidden", { FileKind::regularFile, 1 } },
        { "sub", { FileKind::directory, 1 } },
        { "sub/b.txt", { FileKind::regularFile, 2 } },
        { "sub/pipe", { FileKind::other, 2 } },
        { "sub/deeper", { FileKind::directory, 2 } },
        { "sub/deeper/c.txt", { FileKind::regularFile, 3 } },
        { "Ünïcode ✓", { FileKind::directory, 1 } },
        { "Ünïcode ✓/d.txt", { FileKind::regularFile, 2 } },
        { "empty", { FileKind::directory, 1 } },
        { "link-to-folder", { FileKind::symbolicLink, 1 } },
        { "dangling", { FileKind::symbolicLink, 1 } },
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (const auto& [relative, kindAndDepth] : expected) {
        const auto found = seen.find(root + "/" + relative);
        ASSERT_NE(found, seen.end()) << relative;
        EXPECT_EQ(found->second.kind, kindAndDepth.first) << relative;
        EXPECT_EQ(found->second.depth, kindAndDepth.second) << relative;
        EXPECT_TRUE(found->second.hasValues) << relative;
    }
    EXPECT_EQ(unreadable, 0);

    // A folder comes before everything inside it, and its contents follow as one run.
    const auto position
        = [&order](const std::string& path) { return std::find(order.begin(), order.end(), path) - order.begin(); };
    EXPECT_LT(position(root + "/sub"), position(root + "/sub/b.txt"));
    EXPECT_LT(position(root + "/sub/deeper"), position(root + "/sub/deeper/c.txt"));
}

TEST(TreeWalkTest, ReadsTheSameValuesAsLstat)
{
    TempDir temp;
    const fs::path file = test::writeBytes(temp.path() / "tree/data", 10000);
    fs::create_hard_link(file, temp.path() / "tree/second-name");
    const fs::path sparse = test::writeSparse(temp.path() / "tree/sparse", 50'000'000);
    const auto modified = std::chrono::system_clock::now() - std::chrono::hours(24 * 40);
    const auto accessed = std::chrono::system_clock::now() - std::chrono::hours(24 * 3);
    test::setTimes(file, accessed, modified);

    TreeWalk walk(temp.str() + "/tree");
    TreeEntry entry;
    int count = 0;
    while (walk.next(entry)) {
        ++count;
        const struct stat status = test::statOf(walk.currentPath());
        EXPECT_EQ(entry.values.allocatedBytes, static_cast<std::int64_t>(status.st_blocks) * 512);
        EXPECT_EQ(entry.values.logicalBytes, status.st_size);
        EXPECT_EQ(entry.values.linkCount, static_cast<std::int64_t>(status.st_nlink));
        EXPECT_FALSE(entry.values.maySharedContent);
        if (entry.name == "data" || entry.name == "second-name") {
            EXPECT_EQ(entry.values.linkCount, 2);
            EXPECT_EQ(std::chrono::time_point_cast<std::chrono::microseconds>(entry.values.modifiedAt),
                std::chrono::time_point_cast<std::chrono::microseconds>(modified));
            EXPECT_EQ(std::chrono::time_point_cast<std::chrono::microseconds>(entry.values.accessedAt),
                std::chrono::time_point_cast<std::chrono::microseconds>(accessed));
        }
        if (entry.name == "sparse") {
            EXPECT_LT(entry.values.allocatedBytes, entry.values.logicalBytes);
        }
    }
    EXPECT_EQ(count, 3);
}

TEST(TreeWalkTest, RefusesAFolderReachedThroughALinkOrMissing)
{
    TempDir temp;
    temp.writeFile("real/file", "x");
    fs::create_directory_symlink(temp.path() / "real", temp.path() / "link");

    TreeWalk throughLink(temp.str() + "/link");
    EXPECT_FALSE(throughLink.isOpen());
    // Linux reports a final link met with O_NOFOLLOW | O_DIRECTORY as either.
    EXPECT_TRUE(throughLink.openError() == ELOOP || throughLink.openError() == ENOTDIR) << throughLink.openError();
    TreeEntry entry;
    EXPECT_FALSE(throughLink.next(entry));
    // A trailing "/" would make the system resolve the link.
    TreeWalk withSlash(temp.str() + "/link/");
    EXPECT_FALSE(withSlash.isOpen());
    EXPECT_FALSE(withSlash.next(entry));
    const auto linkValues = readFileValues(temp.str() + "/link//");
    ASSERT_TRUE(linkValues.has_value());
    EXPECT_EQ(linkValues->kind, FileKind::symbolicLink);

    TreeWalk missing(temp.str() + "/missing");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.openError(), ENOENT);
    EXPECT_FALSE(missing.next(entry));

    TreeWalk onAFile(temp.str() + "/real/file");
    EXPECT_FALSE(onAFile.isOpen());
    EXPECT_EQ(onAFile.openError(), ENOTDIR);
}

TEST(TreeWalkTest, CountsAnUnreadableFolderAndGoesOn)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    TempDir temp;
    temp.writeFile("tree/locked/inside", "x");
    temp.writeFile("tree/open/inside", "x");
    fs::permissions(temp.path() / "tree/locked", fs::perms::none);

    std::int64_t unreadable = 0;
    const auto seen = walkAll(temp.str() + "/tree", &unreadable);
    EXPECT_EQ(unreadable, 1);
    EXPECT_TRUE(seen.count(temp.str() + "/tree/locked"));
    EXPECT_TRUE(seen.count(temp.str() + "/tree/open/inside"));
    EXPECT_FALSE(seen.count(temp.str() + "/tree/locked/inside"));
}

TEST(TreeWalkTest, HoldsNoDescriptorAfterItEndsOrIsDropped)
{
    TempDir temp;
    test::writeFolderChain(temp.path() / "tree", 60);
    const int before = test::openDescriptorCount();

    std::size_t depth = 0;
    {
        const auto seen = walkAll(temp.str() + "/tree");
        depth = seen.size();
    }
    EXPECT_EQ(depth, 61u);
    EXPECT_EQ(test::openDescriptorCount(), before);

    {
        TreeWalk walk(temp.str() + "/tree");
        TreeEntry entry;
        for (int step = 0; step < 40 && walk.next(entry); ++step) { }
        EXPECT_GT(test::openDescriptorCount(), before + 30);
    }
    EXPECT_EQ(test::openDescriptorCount(), before);
}

TEST(TreeWalkTest, WalksOnSeveralThreadsAtOnce)
{
    TempDir temp;
    test::writeFileGrid(temp.path() / "tree", 20, 20);
    const std::string root = temp.str() + "/tree";
    const std::size_t expected = walkAll(root).size();
    EXPECT_EQ(expected, 420u);

    std::vector<std::size_t> counts(6, 0);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        threads.emplace_back([&root, &counts, index] {
            for (int round = 0; round < 5; ++round) {
                TreeWalk walk(root);
                TreeEntry entry;
                std::size_t count = 0;
                while (walk.next(entry))
                    ++count;
                counts[index] += count;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const std::size_t count : counts)
        EXPECT_EQ(count, expected * 5);
}

TEST(TreeWalkTest, LeavesAccessTimesAsTheyWere)
{
    TempDir temp;
    temp.writeFile("tree/sub/file", "x");
    const auto old = std::chrono::system_clock::now() - std::chrono::hours(24 * 30);
    for (const char* relative : { "tree", "tree/sub", "tree/sub/file" })
        test::setTimes(temp.path() / relative, old, old);
    const auto before = test::statOf(temp.path() / "tree/sub").st_atim;

    walkAll(temp.str() + "/tree");

    for (const char* relative : { "tree", "tree/sub", "tree/sub/file" }) {
        const auto after = test::statOf(temp.path() / relative).st_atim;
        EXPECT_EQ(after.tv_sec, before.tv_sec) << relative;
        EXPECT_EQ(after.tv_nsec, before.tv_nsec) << relative;
    }
}

} // namespace
} // namespace vexo
