#include "core/platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vexo {
namespace {

using namespace std::chrono_literals;

// Each output keeps only its end, however much the tool writes, on both pipes.
TEST(ProcessLauncherTest, KeepsOnlyTheEndOfEachOutput)
{
    const std::string script = "yes 0123456789 | head -c 49999994; echo out-end;"
                               "yes abcdefghij | head -c 49999994 >&2; echo err-end >&2";
    LaunchResult launched = launchProcess("/bin/sh", { "-c", script }, 4096);
    ASSERT_TRUE(launched.process) << launched.error;
    ASSERT_TRUE(launched.process->waitForExit(60s));
    const ProcessOutput output = launched.process->collectOutput(10s);
    EXPECT_EQ(output.standardOutput.size(), 4096U);
    EXPECT_TRUE(output.standardOutput.ends_with("0123456789\nout-end\n"));
    EXPECT_EQ(output.standardError.size(), 4096U);
    EXPECT_TRUE(output.standardError.ends_with("abcdefghij\nerr-end\n"));

    // Without a limit everything is kept.
    LaunchResult whole = launchProcess("/bin/sh", { "-c", "yes 0123456789 | head -c 100000" });
    ASSERT_TRUE(whole.process) << whole.error;
    ASSERT_TRUE(whole.process->waitForExit(60s));
    EXPECT_EQ(whole.process->collectOutput(10s).standardOutput.size(), 100000U);
}

} // namespace
} // namespace vexo
