#include "core/platform/MountPoints.h"
#include "core/platform/RemoveTree.h"
#include "core/platform/Trash.h"

#include "support/BindMount.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::BindMount;
using test::isPresent;
using test::readText;
using test::TempDir;

// "item" holds a bind mount of "outside" two levels down, beside files of its
// own; "bound" is a bind mount of "outside" itself. A bind mount keeps the
// device number, so only the mount itself tells. Needs root to mount.
class MountPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeFile("outside/precious.txt", "keep me");
        dir.writeFile("outside/sub/deeper.txt", "keep me too");
        dir.writeFile("item/own.txt", "own");
        dir.writeFile("item/deep/own.txt", "own");
        dir.makeDir("item/deep/mnt");
        dir.makeDir("bound");
        dir.writeFile("item2/own.txt", "a sibling whose name starts the same");
        innerMount.emplace(outside, item / "deep/mnt");
        if (!innerMount->isMounted())
            GTEST_SKIP() << innerMount->refusal();
        boundMount.emplace(outside, bound);
        ASSERT_TRUE(boundMount->isMounted()) << boundMount->refusal();
    }

    void expectOutsideUntouched() const
    {
        EXPECT_EQ(readText(outside / "precious.txt"), "keep me");
        EXPECT_EQ(readText(outside / "sub/deeper.txt"), "keep me too");
        EXPECT_EQ(readText(item / "deep/mnt/precious.txt"), "keep me");
        EXPECT_EQ(readText(bound / "precious.txt"), "keep me");
    }

    TempDir dir;
    const fs::path outside = dir.path() / "outside";
    const fs::path item = dir.path() / "item";
    const fs::path bound = dir.path() / "bound";
    // Declared after the folder: unmounted before it is cleaned up, whatever happened.
    std::optional<BindMount> innerMount;
    std::optional<BindMount> boundMount;
};

TEST_F(MountPointTest, RemovalNeverEntersNorRemovesAMountPoint)
{
    // Everything around the mount point goes; the mount point and the folders
    // holding it stay, and the removal says why it failed.
    EXPECT_EQ(removeTree(item.string()), mountPointError());
    expectOutsideUntouched();
    EXPECT_FALSE(isPresent(item / "own.txt"));
    EXPECT_FALSE(isPresent(item / "deep/own.txt"));

    EXPECT_EQ(removeTree(bound.string()), mountPointError());
    expectOutsideUntouched();
}

TEST_F(MountPointTest, AMountPointIsNotMovedToTheTrash)
{
    const fs::path trash = dir.makeDir("Trash");
    EXPECT_EQ(moveToTrash(bound.string(), trash.string(), std::chrono::system_clock::now()), mountPointError());
    expectOutsideUntouched();
    EXPECT_TRUE(test::folderNames(trash).empty());
}

TEST_F(MountPointTest, TheMountTableTellsWhatHoldsAMountPoint)
{
    const struct {
        fs::path path;
        bool holds;
    } cases[] = {
        { item, true },
        { item / "deep", true },
        { item / "deep/mnt", true },
        { bound, true },
        { dir.path(), true },
        { dir.path() / "item2", false },
        { item / "deep/own.txt", false },
        { outside, false },
    };
    for (const auto& one : cases)
        EXPECT_EQ(holdsMountPoint(one.path.string()), one.holds) << one.path;
}

} // namespace
} // namespace vexo
