#include "core/engine/clean/CancellationFlag.h"
#include "core/engine/clean/ProgressSink.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vexo {
namespace {

TEST(CancellationFlag, StartsClearAndStaysSetAcrossThreads)
{
    CancellationFlag flag;
    EXPECT_FALSE(flag.isCancelled());
    std::thread stopper([&] { flag.cancel(); });
    stopper.join();
    EXPECT_TRUE(flag.isCancelled());
    flag.cancel();
    EXPECT_TRUE(flag.isCancelled());
}

TEST(ProgressSink, PassesKindAndTextToItsHandler)
{
    std::vector<std::pair<LogLineKind, std::string>> lines;
    ProgressSink sink([&](LogLineKind kind, const std::string& text) { lines.emplace_back(kind, text); });
    sink(LogLineKind::warning, "careful");
    sink(LogLineKind::output, "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLineKind::warning);
    EXPECT_EQ(lines[0].second, "careful");
    EXPECT_EQ(lines[1].first, LogLineKind::output);

    ProgressSink silent(nullptr);
    silent(LogLineKind::error, "goes nowhere"); // no handler: nothing happens
}

} // namespace
} // namespace vexo
