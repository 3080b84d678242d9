#include "core/platform/AppPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexo {
namespace {

TEST(AppPathsTest, FoldersStayHomeRelative)
{
    EXPECT_EQ(AppPaths::supportDirectory("/home/me"), "/home/me/Library/Application Support/VexoCleaner");
    EXPECT_EQ(AppPaths::logsDirectory("/home/me/"), "/home/me/Library/Logs/VexoCleaner");
    EXPECT_FALSE(AppPaths::home().empty());
}

TEST(AppPathsTest, CreateDirectoryMakesParentsAndAcceptsWhatIsThere)
{
    test::TempDir dir;
    const std::string logs = AppPaths::logsDirectory(dir.str() + "/hôme");
    EXPECT_TRUE(AppPaths::createDirectory(logs));
    EXPECT_TRUE(std::filesystem::is_directory(logs));
    EXPECT_TRUE(AppPaths::createDirectory(logs));

    // A link to a folder is a folder there.
    std::filesystem::create_directory_symlink(logs, dir.path() / "linked");
    EXPECT_TRUE(AppPaths::createDirectory(dir.str() + "/linked"));

    dir.writeFile("file", "x");
    EXPECT_FALSE(AppPaths::createDirectory(dir.str() + "/file"));
    EXPECT_FALSE(AppPaths::createDirectory(dir.str() + "/file/below"));
}

} // namespace
} // namespace vexo
