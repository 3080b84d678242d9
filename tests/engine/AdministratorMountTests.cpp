#include "core/engine/admin/PrivilegedExecution.h"

#include "support/BindMount.h"
#include "support/FileFixtures.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Runner = PrivilegedRemovalRunner;
using test::BindMount;
using test::isPresent;
using test::TempDir;

const std::string mountedText = "Another disk or folder is mounted here, so it is left alone.";

// A tmpfs on `target` for the length of a test (root only).
class TmpfsMount {
public:
    explicit TmpfsMount(const fs::path& target)
        : target_(target)
    {
        isMounted_ = ::mount("vexo-test", target.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!isMounted_)
            refusal_ = std::string("mount(2) refused a tmpfs here (") + std::strerror(errno) + "); it needs root";
    }
    ~TmpfsMount()
    {
        if (isMounted_)
            ::umount2(target_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool isMounted() const { return isMounted_; }
    const std::string& refusal() const { return refusal_; }

private:
    fs::path target_;
    bool isMounted_ = false;
    std::string refusal_;
};

// Old items in a root of the administrator step, some with something mounted
// on them or inside them after the scan, removed by the real helper.
class AdministratorStepMounts : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = dir.makeDir("home").string();
    std::string root = dir.makeDir("root").string();
    fs::path temporary = dir.makeDir("tmp");
    EngineGuard guard { home };

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting needs root";
    }

    EnginePlanItem existing(const std::string& name)
    {
        dir.writeFile("root/" + name + "/file", "x");
        return { root + "/" + name, root, 100, 1, EnginePlanDecision::remove() };
    }

    std::vector<EngineRemovalOutcome> removeAll(
        const std::vector<EnginePlanItem>& items, const std::string& toolBody = {})
    {
        const bool isElevated = !toolBody.empty();
        const PrivilegedToolOptions options = isElevated
            ? test::helperOptions({ root }, test::writeFakeTool(dir, "fake-pkexec", toolBody))
            : test::helperOptions({ root });
        const Runner runner(
            [options, isElevated](
                const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
                return Runner::runThroughTool(list, digest, isElevated, 60, isCancelled, options);
            },
            temporary.string(), { root });
        const EnginePlan plan { "system", "System", EngineTarget::Access::administrator, false,
            std::chrono::system_clock::now(), items };
        const auto reports = EngineCleaner::executePrivileged({ plan }, guard, runner, [] { return false; });
        return reports.empty() ? std::vector<EngineRemovalOutcome> {} : reports[0].outcomes;
    }
};

TEST_F(AdministratorStepMounts, WhatIsMountedOnOrInsideAnItemIsNeverRemoved)
{
    // A folder of someone's files bound onto an old item, and one bound onto
    // a folder inside another; a tmpfs inside a third; a plain one.
    dir.writeFile("elsewhere/bound/precious", "keep");
    dir.writeFile("elsewhere/inner/precious", "keep");
    EnginePlanItem boundOn = existing("bound-on");
    EnginePlanItem boundInside = existing("bound-inside");
    dir.makeDir("root/bound-inside/sub");
    EnginePlanItem tmpfsInside = existing("tmpfs-inside");
    dir.makeDir("root/tmpfs-inside/mnt");
    EnginePlanItem plain = existing("plain");

    BindMount onItem(dir.path() / "elsewhere/bound", boundOn.url);
    BindMount insideItem(dir.path() / "elsewhere/inner", boundInside.url + "/sub");
    TmpfsMount tmpfs(tmpfsInside.url + "/mnt");
    if (!onItem.isMounted() || !insideItem.isMounted() || !tmpfs.isMounted())
        GTEST_SKIP() << onItem.refusal() << insideItem.refusal() << tmpfs.refusal();
    test::writeBytes(tmpfsInside.url + "/mnt/in-memory", 10);

    const auto outcomes = removeAll({ boundOn, boundInside, tmpfsInside, plain });

    ASSERT_EQ(outcomes.size(), 4U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(outcomes[i].error, mountedText) << outcomes[i].url;
        EXPECT_EQ(outcomes[i].byteCount, 0) << outcomes[i].url;
    }
    EXPECT_EQ(outcomes[3].error, std::nullopt);
    EXPECT_EQ(test::readText(dir.path() / "elsewhere/bound/precious"), "keep");
    EXPECT_EQ(test::readText(dir.path() / "elsewhere/inner/precious"), "keep");
    EXPECT_TRUE(isPresent(tmpfsInside.url + "/mnt/in-memory"));
    // Left whole, not emptied around the mount.
    EXPECT_TRUE(isPresent(boundInside.url + "/file"));
    EXPECT_TRUE(isPresent(tmpfsInside.url + "/file"));
    EXPECT_FALSE(isPresent(plain.url));
}

TEST_F(AdministratorStepMounts, AMountMadeWhileThePromptWaitsIsSeenBeforeTheItem)
{
    // The mount comes after every check of the program, just before the
    // helper starts (here from the stand-in for the elevation tool).
    dir.writeFile("elsewhere/late/precious", "keep");
    EnginePlanItem late = existing("late");
    dir.makeDir("root/late/sub");
    EnginePlanItem plain = existing("plain");
    const std::string source = (dir.path() / "elsewhere/late").string();
    const std::string target = late.url + "/sub";

    const auto outcomes = removeAll(
        { late, plain }, "mount --bind '" + source + "' '" + target + "' || exit 9\nexec \"$@\"");
    const bool wasMounted = ::umount2(target.c_str(), MNT_DETACH) == 0;
    if (!wasMounted && outcomes.size() == 2 && outcomes[0].error && outcomes[0].error->find("exit 9") != std::string::npos)
        GTEST_SKIP() << "mount(8) refused a bind mount here";

    ASSERT_TRUE(wasMounted);
    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_EQ(outcomes[0].error, mountedText);
    EXPECT_EQ(outcomes[1].error, std::nullopt);
    EXPECT_EQ(test::readText(dir.path() / "elsewhere/late/precious"), "keep");
    EXPECT_TRUE(isPresent(late.url + "/file"));
    EXPECT_FALSE(isPresent(plain.url));
}

} // namespace
} // namespace vexo
