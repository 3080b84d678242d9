#include "core/platform/LiteralFolder.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::isPresent;
using test::TempDir;

TEST(LiteralFolderTest, OpensOnlyPathsWithoutLinks)
{
    TempDir dir;
    dir.writeFile("real/inner/file.txt", "x");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
    fs::create_directory_symlink(dir.path() / "real/inner", dir.path() / "real/innerLink");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");

    const std::string base = dir.str();
    const std::vector<std::pair<std::string, std::error_code>> cases {
        { base + "/real/inner", {} },
        { base + "/real//./inner/", {} },
        { "/", {} },
        { base + "/link/inner", linkOnPathError() },
        { base + "/real/innerLink", linkOnPathError() },
        { base + "/dangling/below", linkOnPathError() },
        { base + "/real/inner/file.txt", std::make_error_code(std::errc::not_a_directory) },
        { base + "/real/missing", std::make_error_code(std::errc::no_such_file_or_directory) },
        { base + "/real/inner/../inner", std::make_error_code(std::errc::invalid_argument) },
        { "real/inner", std::make_error_code(std::errc::invalid_argument) },
        { "", std::make_error_code(std::errc::invalid_argument) },
    };
    for (const auto& [path, expected] : cases) {
        const LiteralFolder folder = LiteralFolder::open(path);
        EXPECT_EQ(folder.error(), expected) << path;
        EXPECT_EQ(folder.isOpen(), !expected) << path;
    }
    EXPECT_TRUE(LiteralFolder::open(base + "/real/inner").holds("file.txt"));
    EXPECT_FALSE(LiteralFolder::open(base + "/real/inner").holds("other.txt"));
    EXPECT_TRUE(LiteralFolder::open(base + "/real").holds("innerLink"));
    EXPECT_FALSE(LiteralFolder::open(base + "/link").holds("inner"));
}

TEST(LiteralFolderTest, CreatesMissingPrivateFoldersButNeverPastALink)
{
    TempDir dir;
    dir.makeDir("outside");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "link");

    const LiteralFolder made = LiteralFolder::open(dir.str() + "/new/deeper", LiteralFolder::Missing::create);
    ASSERT_TRUE(made.isOpen()) << made.error().message();
    EXPECT_EQ(fs::status(dir.path() / "new/deeper").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(made.subfolder("child", LiteralFolder::Missing::create).isOpen());
    EXPECT_TRUE(fs::is_directory(dir.path() / "new/deeper/child"));

    EXPECT_EQ(LiteralFolder::open(dir.str() + "/link/made", LiteralFolder::Missing::create).error(),
        linkOnPathError());
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
    EXPECT_EQ(made.subfolder("../escape", LiteralFolder::Missing::create).error(), std::errc::invalid_argument);
    EXPECT_FALSE(isPresent(dir.path() / "new/escape"));
}

TEST(LiteralFolderTest, AnOpenFolderStaysTheSameFolderWhenItsPathBecomesALink)
{
    TempDir dir;
    dir.writeFile("cache/item.bin", "mine");
    dir.writeFile("outside/item.bin", "theirs");
    const LiteralFolder folder = LiteralFolder::open(dir.str() + "/cache");
    ASSERT_TRUE(folder.isOpen());

    fs::rename(dir.path() / "cache", dir.path() / "moved");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "cache");

    ASSERT_EQ(::unlinkat(folder.fd(), "item.bin", 0), 0);
    EXPECT_FALSE(isPresent(dir.path() / "moved/item.bin"));
    EXPECT_TRUE(isPresent(dir.path() / "outside/item.bin"));
    EXPECT_EQ(LiteralFolder::open(dir.str() + "/cache").error(), linkOnPathError());
}

TEST(ItemLocationTest, SplitsAPathIntoFolderAndName)
{
    const std::vector<std::tuple<std::string, std::string, std::string>> cases {
        { "/a/b/item", "/a/b", "item" },
        { "/a/b/item//", "/a/b", "item" },
        { "/item", "/", "item" },
        { "/", "", "" },
        { "/a/..", "", "" },
        { "/a/.", "", "" },
        { "item", "", "" },
    };
    for (const auto& [path, folder, name] : cases) {
        const ItemLocation location = ItemLocation::of(path);
        EXPECT_EQ(location.folder, folder) << path;
        EXPECT_EQ(location.name, name) << path;
        EXPECT_EQ(location.isValid(), !name.empty()) << path;
    }
}

} // namespace
} // namespace vexo
