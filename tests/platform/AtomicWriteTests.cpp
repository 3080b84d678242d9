#include "core/platform/AtomicWrite.h"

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
using test::folderNames;
using test::readText;

mode_t modeOf(const fs::path& path)
{
    struct stat info { };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(AtomicWriteTest, CreatesAndReplacesWholeFilesWithTheirMode)
{
    test::TempDir dir;
    const auto file = dir.path() / "data.json";
    ASSERT_EQ(writeFileAtomically(file.string(), "first"), std::nullopt);
    EXPECT_EQ(readText(file), "first");
    EXPECT_EQ(modeOf(file), 0644u);

    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 31 % 251);
    ASSERT_EQ(writeFileAtomically(file.string(), large, 0600), std::nullopt);
    EXPECT_EQ(readText(file), large);
    EXPECT_EQ(modeOf(file), 0600u);

    ASSERT_EQ(writeFileAtomically(file.string(), ""), std::nullopt);
    EXPECT_EQ(readText(file), "");
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string> { "data.json" });
}

TEST(AtomicWriteTest, ReplacesALinkItselfAndLeavesItsTargetAlone)
{
    test::TempDir dir;
    const auto target = dir.writeFile("target.txt", "keep");
    fs::create_symlink(target, dir.path() / "link.txt");
    ASSERT_EQ(writeFileAtomically((dir.path() / "link.txt").string(), "new"), std::nullopt);
    EXPECT_FALSE(fs::is_symlink(dir.path() / "link.txt"));
    EXPECT_EQ(readText(dir.path() / "link.txt"), "new");
    EXPECT_EQ(readText(target), "keep");
}

TEST(AtomicWriteTest, FailuresLeaveNothingBehind)
{
    test::TempDir dir;
    const auto missing = writeFileAtomically(dir.str() + "/no-such-folder/file", "x");
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find(dir.str() + "/no-such-folder/file"), std::string::npos) << *missing;
    EXPECT_TRUE(folderNames(dir.path()).empty());

    dir.makeDir("folder/inner");
    const auto overFolder = writeFileAtomically(dir.str() + "/folder", "x");
    ASSERT_TRUE(overFolder.has_value());
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder/inner"));
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string> { "folder" });

    EXPECT_TRUE(writeFileAtomically(dir.str() + "/", "x").has_value());
    EXPECT_TRUE(writeFileAtomically(dir.str() + "/..", "x").has_value());
}

TEST(AtomicWriteTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    test::TempDir dir;
    const auto file = dir.writeFile("ro/file", "old");
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = writeFileAtomically(file.string(), "new");
    fs::permissions(dir.path() / "ro", fs::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(folderNames(dir.path() / "ro"), std::vector<std::string> { "file" });
}

} // namespace
} // namespace vexo
