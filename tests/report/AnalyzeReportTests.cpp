#include "core/report/AnalyzeReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <unordered_set>

namespace vexo {
namespace {

using Json = nlohmann::json;

TEST(AnalyzeScanStateTest, FromRawLowercasesAndKeepsUnknownTexts)
{
    EXPECT_EQ(AnalyzeScanState::fromRaw(std::nullopt), AnalyzeScanState::complete());
    EXPECT_EQ(AnalyzeScanState::fromRaw("Complete"), AnalyzeScanState::complete());
    EXPECT_EQ(AnalyzeScanState::fromRaw("pArTiAl"), AnalyzeScanState::partial());
    EXPECT_EQ(AnalyzeScanState::fromRaw("UNAVAILABLE"), AnalyzeScanState::unavailable());
    const auto padded = AnalyzeScanState::fromRaw(" Partial ");
    EXPECT_EQ(padded, AnalyzeScanState::unknown(" partial "));
    EXPECT_EQ(padded.text(), " partial ");
    EXPECT_NE(AnalyzeScanState::unknown("a"), AnalyzeScanState::unknown("b"));
}

TEST(AnalyzeReportTest, IdIsPathThenNameThenAFreshUuid)
{
    AnalyzeEntry entry;
    entry.name = "Movies";
    EXPECT_EQ(entry.id(), "Movies");
    entry.path = "/home/u/Movies";
    EXPECT_EQ(entry.id(), "/home/u/Movies");
    const AnalyzeEntry anonymous;
    EXPECT_EQ(anonymous.id().size(), 36u);
    EXPECT_NE(anonymous.id(), anonymous.id());
    AnalyzeFile file;
    file.name = "big.iso";
    EXPECT_EQ(file.id(), "big.iso");
}

TEST(AnalyzeReportTest, ReportsCompareByEveryEntry)
{
    AnalyzeReport a;
    a.path = "/home/u";
    a.entries = std::vector<AnalyzeEntry> { AnalyzeEntry { "Music", "/home/u/Music", 10, true, false, true, {} } };
    AnalyzeReport b = a;
    EXPECT_EQ(a, b);
    b.entries->front().cleanable = false;
    EXPECT_NE(a, b);
}

TEST(AnalyzeReportTest, JsonFormUsesSnakeCaseKeysAndLeavesAbsentFieldsOut)
{
    AnalyzeReport report;
    report.scanStatus = AnalyzeScanState::partial();
    report.path = "/home/u";
    report.overview = true;
    report.entries = std::vector<AnalyzeEntry> { AnalyzeEntry { "a", "/home/u/a", 5, false, false, true, "x" },
        AnalyzeEntry { "b", {}, {}, {}, {}, {}, {} } };
    report.totalSize = 5;
    report.totalFiles = 1;
    const Json json = report;
    EXPECT_EQ(json, Json::parse(R"json({
      "scan_status": "partial", "path": "/home/u", "overview": true, "total_size": 5, "total_files": 1,
      "entries": [{"name": "a", "path": "/home/u/a", "size": 5, "is_dir": false, "insight": false,
                   "cleanable": true, "last_access": "x"}, {"name": "b"}]
    })json"));
    EXPECT_EQ(json.get<AnalyzeReport>(), report);

    const auto odd = Json::parse(R"json({"scan_status": 3, "large_files": [{"size": 1}]})json").get<AnalyzeReport>();
    EXPECT_EQ(odd.scanStatus, AnalyzeScanState::complete());
    EXPECT_FALSE(odd.path.has_value());
    ASSERT_TRUE(odd.largeFiles.has_value());
    EXPECT_EQ(odd.largeFiles->front().size, 1);
}

TEST(AnalyzeReportTest, RecordsHashOverEveryField)
{
    const AnalyzeEntry base { "Music", "/home/u/Music", 10, true, false, true, "Dec 16, 2026 at 9:41 AM" };
    std::vector<AnalyzeEntry> variants(8, base);
    variants[0].name.reset();
    variants[1].path = "/home/u/music";
    variants[2].size = 11;
    variants[3].isDir = false;
    variants[4].insight = true;
    variants[5].cleanable.reset();
    variants[6].lastAccess.reset();
    variants[7].lastAccess = "";
    std::unordered_set<AnalyzeEntry> entries { base, base };
    for (const auto& variant : variants) {
        EXPECT_NE(std::hash<AnalyzeEntry> {}(variant), std::hash<AnalyzeEntry> {}(base));
        entries.insert(variant);
    }
    EXPECT_EQ(entries.size(), variants.size() + 1);

    EXPECT_EQ(std::hash<AnalyzeScanState> {}(AnalyzeScanState::unknown("x")),
        std::hash<AnalyzeScanState> {}(AnalyzeScanState::fromRaw("X")));
    EXPECT_NE(std::hash<AnalyzeScanState> {}(AnalyzeScanState::complete()),
        std::hash<AnalyzeScanState> {}(AnalyzeScanState::partial()));
    EXPECT_NE(std::hash<AnalyzeFile> {}(AnalyzeFile { "a", "/a", 1 }), std::hash<AnalyzeFile> {}(AnalyzeFile { "a", "/a", 2 }));

    AnalyzeReport report;
    report.path = "/home/u";
    report.entries = std::vector<AnalyzeEntry> { base };
    AnalyzeReport partial = report;
    partial.scanStatus = AnalyzeScanState::partial();
    AnalyzeReport withFiles = report;
    withFiles.largeFiles = std::vector<AnalyzeFile> {};
    EXPECT_EQ(std::hash<AnalyzeReport> {}(report), std::hash<AnalyzeReport> {}(AnalyzeReport(report)));
    EXPECT_NE(std::hash<AnalyzeReport> {}(report), std::hash<AnalyzeReport> {}(partial));
    EXPECT_NE(std::hash<AnalyzeReport> {}(report), std::hash<AnalyzeReport> {}(withFiles));
    EXPECT_EQ((std::unordered_set<AnalyzeReport> { report, partial, withFiles, report }.size()), 3u);
}

} // namespace
} // namespace vexo
