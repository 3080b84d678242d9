/*
 * Checks that ToolSnapshotProbe answers from what its tool prints, using throwaway scripts in
 * place of tmutil. Each script goes into a fresh temporary directory, its path is passed to a
 * probe, and hasLocalSnapshots() is compared with the expected answer. A missing tool, unusable
 * output and a tool past its time limit all count as no snapshots.
 */
#include "app/platform/linux/ToolSnapshotProbe.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vexo {
namespace {

using namespace std::chrono_literals;

TEST(ToolSnapshotProbeTest, ReadsTheToolsOutput)
{
    struct Case {
        const char* name;
        const char* body;
        bool answer;
    };
    // Only a snapshot name on standard output counts: the bare heading gives false, while the last
    // script gives true although it exits with 3.
    const Case cases[] = {
        { "a snapshot", "echo 'Snapshots for disk /:'; echo 'com.apple.TimeMachine.2026-12-16-094100.local'", true },
        { "none", "echo 'Snapshots for disk /:'", false },
        // Standard error is thrown away, whatever it says.
        { "only on standard error", "echo com.apple.TimeMachine.2026 >&2", false },
        { "not UTF-8", "printf 'com.apple.TimeMachine.2026 \\377\\n'", false },
        { "a failing tool", "echo com.apple.TimeMachine.x; exit 3", true },
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string tool = test::writeFakeTool(dir, "tmutil", c.body);
        EXPECT_EQ(ToolSnapshotProbe(tool).hasLocalSnapshots(), c.answer) << c.name;
    }
}

TEST(ToolSnapshotProbeTest, AMissingToolMeansNoSnapshots)
{
    test::TempDir dir;
    EXPECT_FALSE(ToolSnapshotProbe((dir.path() / "absent").string()).hasLocalSnapshots());
    // This system has no backup tool at the usual place.
    if (!std::filesystem::exists("/usr/bin/tmutil")) {
        EXPECT_FALSE(ToolSnapshotProbe().hasLocalSnapshots());
    }
}

TEST(ToolSnapshotProbeTest, AToolThatHangsIsKilledAfterTheLimit)
{
    test::TempDir dir;
    const std::string marker = (dir.path() / "still-running").string();
    // Prints the answer, then never ends; a child it leaves would write the marker.
    const std::string tool
        = test::writeFakeTool(dir, "tmutil", "echo com.apple.TimeMachine.x\nsleep 2\ntouch '" + marker + "'");
    const auto started = std::chrono::steady_clock::now();
    // The name is printed before the hang, yet the answer is false: a run that hits the 200 ms
    // limit has its output ignored.
    EXPECT_FALSE(ToolSnapshotProbe(tool, { "listlocalsnapshots", "/" }, 200ms).hasLocalSnapshots());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    // The script would touch the marker about 2 s after it starts, so this waits past that moment
    // before looking.
    std::this_thread::sleep_for(2500ms);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ToolSnapshotProbeTest, TheArgumentsReachTheToolAsTheyAre)
{
    test::TempDir dir;
    const std::string tool = test::writeFakeTool(dir, "tmutil",
        "[ \"$#\" = 2 ] && [ \"$1\" = listlocalsnapshots ] && [ \"$2\" = / ] && echo com.apple.TimeMachine.ok");
    EXPECT_TRUE(ToolSnapshotProbe(tool).hasLocalSnapshots());
}

} // namespace
} // namespace vexo
