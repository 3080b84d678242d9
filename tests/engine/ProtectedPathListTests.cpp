#include "core/engine/guard/ProtectedPathList.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::readText;

using Paths = std::vector<std::string>;

const std::string header = "# Vexo Cleaner protected paths\n"
                           "# One absolute path per line. Anything listed here, or anything inside a\n"
                           "# listed directory, is never removed by the cleaner.\n";

ProtectedPathList listOf(Paths paths, std::optional<std::string> file = std::nullopt)
{
    return ProtectedPathList { std::move(paths), std::move(file) };
}

TEST(ProtectedPathListTest, HeaderIsThreeCommentLines)
{
    EXPECT_EQ(ProtectedPathList::fileHeader(), header);
    EXPECT_EQ(header.size(), 157u);
    EXPECT_TRUE(ProtectedPathList::parse(header, "/home/me").empty());
}

TEST(ProtectedPathListTest, ParseTable)
{
    const std::vector<std::pair<std::string, Paths>> cases = {
        { "", {} },
        { "\n\n\n", {} },
        { "/a", { "/a" } },
        { "/a\n/b\n", { "/a", "/b" } },
        { "  # indented comment\n\t#tab comment\n   \n\t \n/a\n", { "/a" } },
        { "/a # not a comment\n", { "/a # not a comment" } },
        { "  /with space/x \t\n", { "/with space/x" } },
        { "\xC2\xA0/no-break\xE3\x80\x80\n", { "/no-break" } },
        { "~\n~/x\n~x\n/a/~/b\n", { "/home/me", "/home/me/x", "/~x", "/a/~/b" } },
        { "Documents/x\n", { "/Documents/x" } },
        { "/a/\n/a/./b/../c\n//d//\n", { "/a", "/a/c", "/d" } },
        { "/b\n/a\n/b\n", { "/b", "/a", "/b" } },
        { "/\n", { "/" } },
        { "/Mixed/Case\n", { "/Mixed/Case" } },
        // Files edited with CR LF line ends: the one CR before each LF goes.
        { "# header\r\n/a\r\n  /b \r\n\r\n", { "/a", "/b" } },
        { "/a\r", { "/a" } },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ProtectedPathList::parse(text, "/home/me"), expected) << "text: '" << text << "'";
}

TEST(ProtectedPathListTest, AddingTable)
{
    struct Case {
        Paths before;
        std::string typed;
        Paths after;
    };
    const std::vector<Case> cases = {
        { {}, "/a", { "/a" } },
        { { "/b" }, "/a/", { "/a", "/b" } },
        { {}, "  ~/x/./y/  ", { "/home/me/x/y" } },
        { {}, "~", { "/home/me" } },
        { {}, "/", {} },
        { {}, " /./ ", {} },
        { { "/b" }, "/a/..", { "/b" } },
        { { "/c", "/a", "/b" }, "/d", { "/a", "/b", "/c", "/d" } },
        { { "/a" }, "/B", { "/B", "/a" } },
        { { "/b", "/a", "/b" }, "/b", { "/b", "/a", "/b" } },
        { { "/a" }, "/A", { "/A", "/a" } },
    };
    for (const auto& item : cases) {
        const auto before = listOf(item.before, "/f/protected-paths.txt");
        const auto after = before.adding(item.typed, "/home/me");
        EXPECT_EQ(after.paths, item.after) << "adding '" << item.typed << "'";
        EXPECT_EQ(after.fileURL, "/f/protected-paths.txt");
        EXPECT_EQ(before.paths, item.before) << "the original list changed";
    }
}

TEST(ProtectedPathListTest, RemovingTable)
{
    struct Case {
        Paths before;
        std::string path;
        Paths after;
    };
    const std::vector<Case> cases = {
        { { "/a", "/b", "/a" }, "/a", { "/b" } },
        { { "/c", "/a", "/b" }, "/a/", { "/c", "/b" } },
        { { "/a/b" }, "/a/./b/c/..", {} },
        { { "/a" }, "/A", { "/a" } },
        { { "/b" }, " /b", { "/b" } },
        { { "/home/me/x" }, "~/x", { "/home/me/x" } },
        { { "/a" }, "/missing", { "/a" } },
    };
    for (const auto& item : cases) {
        const auto before = listOf(item.before, "/f/protected-paths.txt");
        const auto after = before.removing(item.path);
        EXPECT_EQ(after.paths, item.after) << "removing '" << item.path << "'";
        EXPECT_EQ(after.fileURL, "/f/protected-paths.txt");
        EXPECT_EQ(before.paths, item.before);
    }
}

TEST(ProtectedPathListTest, ContainsTable)
{
    const auto list = listOf({ "/tmp/keep", "/Users/Me/Keep", "/private/var/data" });
    const std::vector<std::pair<std::string, bool>> cases = {
        { "/tmp/keep", true },
        { "/tmp/keep/inner/file", true },
        { "/private/tmp/keep", true },
        { "/PRIVATE/TMP/KEEP/x", true },
        { "/TMP/keep", false }, // the system-link rewrite itself is case-sensitive
        { "/tmp/keepsake", false },
        { "/tmp", false },
        { "/users/me/keep/a", true },
        { "/Users/Me/Keeper", false },
        { "/var/data/x", true },
        { "/var/database", false },
        { "/", false },
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(list.contains(path), expected) << path;

    const auto everything = listOf({ "/" });
    for (const char* path : { "/", "/a", "/home/me/Library/Caches/x" })
        EXPECT_TRUE(everything.contains(path)) << path;
    EXPECT_FALSE(listOf({}).contains("/a"));
}

TEST(ProtectedPathListTest, SavesTheExactFileAndReadsItBack)
{
    test::TempDir dir;
    const std::string file = dir.str() + "/home/Library/Application Support/VexoCleaner/protected-paths.txt";

    // An empty list is the header alone, and the folders are created.
    ASSERT_EQ(listOf({}, file).save(), std::nullopt);
    EXPECT_EQ(readText(file), header);

    const auto list = listOf({}, file).adding("/b", "/home/me").adding("~/Library/Caches/keep/", "/home/me");
    ASSERT_EQ(list.save(), std::nullopt);
    EXPECT_EQ(readText(file), header + "/b\n/home/me/Library/Caches/keep\n");
    EXPECT_EQ(ProtectedPathList::parse(readText(file), "/home/me"), list.paths);

    // Rewritten whole, never appended to.
    ASSERT_EQ(list.removing("/b").save(), std::nullopt);
    EXPECT_EQ(readText(file), header + "/home/me/Library/Caches/keep\n");

    // Nothing but the file itself is left in its folder.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "protected-paths.txt" });
}

TEST(ProtectedPathListTest, ListWithoutAFileWritesNothing)
{
    EXPECT_EQ(listOf({ "/a" }).save(), std::nullopt);
}

TEST(ProtectedPathListTest, FailedSaveKeepsTheOldFile)
{
    test::TempDir dir;
    // The folder cannot be created where a file stands.
    dir.writeFile("blocker", "x");
    const auto blocked = listOf({ "/a" }, dir.str() + "/blocker/protected-paths.txt").save();
    ASSERT_TRUE(blocked.has_value());
    EXPECT_NE(blocked->find(dir.str() + "/blocker"), std::string::npos) << *blocked;
    EXPECT_EQ(readText(dir.path() / "blocker"), "x");

    // The file's place is taken by a folder: the rename fails and the folder stays.
    dir.makeDir("taken/protected-paths.txt/inner");
    const auto taken = listOf({ "/a" }, dir.str() + "/taken/protected-paths.txt").save();
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken/protected-paths.txt/inner"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "taken"), fs::directory_iterator()), 1);
}

TEST(ProtectedPathListTest, SaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    test::TempDir dir;
    const auto file = dir.writeFile("support/protected-paths.txt", header + "/old\n");
    fs::permissions(dir.path() / "support", fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = listOf({ "/new" }, file.string()).save();
    fs::permissions(dir.path() / "support", fs::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(readText(file), header + "/old\n");
}

} // namespace
} // namespace vexo
