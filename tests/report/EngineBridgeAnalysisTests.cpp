/*
 * Checks how EngineBridge::analysisReport turns an engine scan result into an AnalyzeReport. Each
 * node becomes one entry in the same order, and the byte and file counts are summed over the
 * nodes. The helper node() builds a directory under /home/ann, and the tests change single fields
 * before handing the result over.
 */
#include "core/format/DateText.h"
#include "core/report/EngineBridge.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

using namespace std::chrono;

EngineAnalysisNode node(const std::string& name, std::int64_t bytes, std::int64_t files)
{
    EngineAnalysisNode result;
    result.url = "/home/ann/" + name;
    result.name = name;
    result.byteCount = bytes;
    result.fileCount = files;
    result.isDirectory = true;
    return result;
}

TEST(EngineBridgeAnalysisTest, NodesBecomeEntriesWithFlagsDatesAndTotals)
{
    const auto modified = time_point_cast<system_clock::duration>(sys_days { 2026y / December / 16 } + 9h + 41min);
    EngineAnalysisResult result;
    result.root = "/home/ann";
    // Movies sits exactly on 100,000,000 bytes and Music one byte under it; the fifth field of the
    // expected entries turns from true to false between them.
    EngineAnalysisNode big = node("Movies", 100'000'000, 40);
    big.modifiedAt = modified;
    EngineAnalysisNode justBelow = node("Music", 99'999'999, 7);
    EngineAnalysisNode secret = node(".ssh", 4'096, 3);
    secret.isProtected = true;
    EngineAnalysisNode partial = node("Shared", 10, 1);
    partial.isPartial = true;
    partial.isDirectory = false;
    result.nodes = { big, justBelow, secret, partial };
    result.unreadableCount = 0;
    // Cancelling alone does not make the report partial: with no unreadable count it still reads
    // as complete.
    result.wasCancelled = true;

    const AnalyzeReport report = EngineBridge::analysisReport(result);
    // The status follows the result's unreadable count, not the nodes' flags.
    EXPECT_EQ(report.scanStatus, AnalyzeScanState::complete());
    EXPECT_EQ(report.path, "/home/ann");
    EXPECT_EQ(report.overview, true);
    EXPECT_FALSE(report.largeFiles.has_value());
    EXPECT_EQ(report.totalSize, 100'000'000 + 99'999'999 + 4'096 + 10);
    // 40 + 7 + 3 + 1 files: the protected and the partial node count in both totals.
    EXPECT_EQ(report.totalFiles, 51);

    ASSERT_TRUE(report.entries.has_value());
    const std::vector<AnalyzeEntry> expected {
        { "Movies", "/home/ann/Movies", 100'000'000, true, true, true, format::dateText(modified) },
        { "Music", "/home/ann/Music", 99'999'999, true, false, true, std::nullopt },
        { ".ssh", "/home/ann/.ssh", 4'096, true, false, false, std::nullopt },
        { "Shared", "/home/ann/Shared", 10, false, false, true, std::nullopt },
    };
    EXPECT_EQ(*report.entries, expected);

    result.unreadableCount = 1;
    EXPECT_EQ(EngineBridge::analysisReport(result).scanStatus, AnalyzeScanState::partial());
}

TEST(EngineBridgeAnalysisTest, EmptyFolderGivesAnEmptyCompleteReport)
{
    EngineAnalysisResult result;
    result.root = "/home/ann/empty";
    const AnalyzeReport report = EngineBridge::analysisReport(result);
    EXPECT_EQ(report.scanStatus, AnalyzeScanState::complete());
    // The entry list is present but empty, not an unset optional.
    EXPECT_EQ(report.entries, std::vector<AnalyzeEntry> {});
    EXPECT_EQ(report.totalSize, 0);
    EXPECT_EQ(report.totalFiles, 0);
}

} // namespace
} // namespace vexo
