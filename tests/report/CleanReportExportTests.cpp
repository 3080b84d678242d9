#include "core/format/JsonText.h"
#include "core/report/CleanReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vexo {
namespace {

using namespace std::chrono;
using Json = nlohmann::json;

// A small cleanup with one cleaned item, one failed item with a tricky name, a
// bare item and three notes.
CleanReport smallReport()
{
    CleanReport report;
    report.mode = CleanRunMode::live;
    report.freeSpaceBefore = "10 GB";
    report.freeSpaceBeforeBytes = 10'000'000'000;
    report.rawOutput = "log text";
    report.exitStatus = 1;

    CleanSection caches;
    caches.name = "User caches";
    CleanItem cleaned;
    cleaned.label = "a,b";
    cleaned.details = { "/home/u/.cache", "2 file(s)" };
    cleaned.count = 2;
    cleaned.countUnit = "files";
    cleaned.sizeBytes = 1536;
    cleaned.sizeText = "2 KB";
    cleaned.path = "/home/u/.cache/a,b";
    cleaned.state = CleanItemState::cleaned;
    CleanItem failed;
    failed.label = "say \"hi\"\rnow";
    failed.count = 1;
    failed.countUnit = "files";
    failed.sizeBytes = 10;
    failed.sizeText = "10 bytes";
    failed.path = "/home/u/.cache/say \"hi\"\rnow";
    failed.state = CleanItemState::skipped;
    failed.note = "Operation not permitted\nretry";
    CleanItem bare;
    bare.label = "bare";
    bare.state = CleanItemState::planned;
    caches.items = { cleaned, failed, bare };
    caches.notes = {
        CleanNote { Uuid::random(), CleanNote::Kind::skipped, "/home/u/.cache/x — Symbolic link" },
        CleanNote { Uuid::random(), CleanNote::Kind::warning, "Caches: may log you out, of sites" },
        CleanNote { Uuid::random(), CleanNote::Kind::info, "line one\r\nline two" },
    };
    report.sections.push_back(caches);

    report.summary.headline = "Cleanup";
    report.summary.trackedCleanupText = "2 KB";
    report.summary.trackedCleanupBytes = 1536;
    report.summary.itemsCleaned = 1;
    report.summary.categories = 1;
    report.summary.freeSpaceText = "10 GB";
    report.summary.freeSpaceBytes = 10'000'001'536;
    report.summary.freeSpaceDeltaText = "+2 KB";
    report.summary.notes = { "Cancelled.", "1 item(s) could not be removed." };
    return report;
}

TEST(CleanReportExportTest, CsvHeaderRowsAndQuoting)
{
    const std::string expected = "section,label,size,size_bytes,count,date,state,path,note\n"
                                 "User caches,\"a,b\",2 KB,1536,2 files,,Cleaned,\"/home/u/.cache/a,b\",\n"
                                 "User caches,\"say \"\"hi\"\"\rnow\",10 bytes,10,1 files,,Skipped,"
                                 "\"/home/u/.cache/say \"\"hi\"\"\rnow\",\"Operation not permitted\nretry\"\n"
                                 "User caches,bare,,,,,Will clean,,\n"
                                 "User caches,/home/u/.cache/x — Symbolic link,,,,,Skipped,,\n"
                                 "User caches,\"Caches: may log you out, of sites\",,,,,Warning,,\n"
                                 "User caches,\"line one\r\nline two\",,,,,Note,,\n"
                                 "SUMMARY,Cleanup,2 KB,1536,1,,Cleanup,,Cancelled. | 1 item(s) could not be removed.\n";
    EXPECT_EQ(smallReport().csv(), expected);
}

TEST(CleanReportExportTest, CsvOfAnEmptyReportIsTheHeaderLine)
{
    EXPECT_EQ(CleanReport {}.csv(), "section,label,size,size_bytes,count,date,state,path,note\n");
}

TEST(CleanReportExportTest, SummaryRowPrefersPotentialSpaceAndItems)
{
    CleanReport preview;
    preview.mode = CleanRunMode::dryRun;
    EXPECT_FALSE(preview.summaryRow().has_value());
    preview.summary.itemsCleaned = 4; // alone it does not make a summary row
    EXPECT_FALSE(preview.summaryRow().has_value());

    preview.summary.headline = "Preview";
    preview.summary.potentialSpaceText = "3 KB";
    preview.summary.potentialSpaceBytes = 3000;
    preview.summary.trackedCleanupText = "ignored";
    preview.summary.trackedCleanupBytes = 1;
    EXPECT_EQ(preview.summaryRow(),
        (std::vector<std::string> { "SUMMARY", "Preview", "3 KB", "3000", "4", "", "Preview", "", "" }));
    preview.summary.items = 3;
    EXPECT_EQ((*preview.summaryRow())[4], "3");

    CleanReport notesOnly;
    notesOnly.summary.notes = { "only a note" };
    EXPECT_EQ(notesOnly.summaryRow(),
        (std::vector<std::string> { "SUMMARY", "", "", "", "", "", "Run", "", "only a note" }));
}

TEST(CleanReportExportTest, JsonParsesBackWithExactKeysAndValues)
{
    const auto generatedAt
        = time_point_cast<system_clock::duration>(sys_days { 2026y / December / 16 } + 9h + 41min + 5s + 700ms);
    const auto text = smallReport().json("1.2 (42)", generatedAt);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find("\\/"), std::string::npos) << "slashes must stay unescaped";

    const Json expected = Json::parse(R"json({
      "app": "Vexo Cleaner",
      "appVersion": "1.2 (42)",
      "exitStatus": 1,
      "generatedAt": "2026-12-16T09:41:05Z",
      "mode": "Cleanup",
      "reclaimableBytes": 1536,
      "sections": [{
        "items": [
          {"count": "2 files", "label": "a,b", "path": "/home/u/.cache/a,b", "size": "2 KB",
           "sizeBytes": 1536, "state": "Cleaned"},
          {"count": "1 files", "label": "say \"hi\"\rnow", "note": "Operation not permitted\nretry",
           "path": "/home/u/.cache/say \"hi\"\rnow", "size": "10 bytes", "sizeBytes": 10, "state": "Skipped"},
          {"label": "bare", "state": "Will clean"}
        ],
        "name": "User caches",
        "notes": ["Skipped: /home/u/.cache/x — Symbolic link", "Warning: Caches: may log you out, of sites",
                  "Note: line one\r\nline two"],
        "plannedBytes": 1536
      }],
      "summary": {
        "categories": 1, "freeSpaceAfter": "10 GB", "freeSpaceBefore": "10 GB", "freeSpaceDelta": "+2 KB",
        "headline": "Cleanup", "itemsCleaned": 1,
        "notes": ["Cancelled.", "1 item(s) could not be removed."],
        "trackedCleanup": "2 KB", "trackedCleanupBytes": 1536
      },
      "whitelistPatterns": []
    })json");
    const Json parsed = Json::parse(*text);
    EXPECT_EQ(parsed, expected) << parsed.dump(2);
    EXPECT_TRUE(parsed["exitStatus"].is_number_integer());
    EXPECT_TRUE(parsed["sections"][0]["items"][0]["sizeBytes"].is_number_integer());

    // Keys come out sorted.
    EXPECT_LT(text->find("\"app\""), text->find("\"appVersion\""));
    EXPECT_LT(text->find("\"reclaimableBytes\""), text->find("\"sections\""));
    EXPECT_LT(text->find("\"summary\""), text->find("\"whitelistPatterns\""));
}

TEST(CleanReportExportTest, JsonWritesOptionalReportFieldsOnlyWhenPresent)
{
    CleanReport report;
    report.mode = CleanRunMode::testMode;
    report.architecture = "arm64";
    report.permissionHint = "hint";
    report.whitelistSummary = "2 rules";
    const Json parsed = Json::parse(*report.json("1", system_clock::time_point {}));
    EXPECT_EQ(parsed["architecture"], "arm64");
    EXPECT_EQ(parsed["permissionHint"], "hint");
    EXPECT_EQ(parsed["whitelist"], "2 rules");
    EXPECT_EQ(parsed["mode"], "Test run");
    EXPECT_EQ(parsed["summary"], Json::parse(R"({"notes": []})"));
    EXPECT_EQ(parsed["generatedAt"], "1970-01-01T00:00:00Z");
}

TEST(CleanReportExportTest, JsonKeepsNamesThatAreNotUtf8DistinctAndExact)
{
    CleanReport report;
    CleanSection section;
    section.name = "Logs";
    for (const char* name : { "bad\xFF", "bad\xFE", "bad\xEF\xBF\xBD" }) {
        CleanItem odd;
        odd.label = name;
        odd.path = std::string("/home/u/Library/Logs/") + name;
        section.items.push_back(odd);
    }
    report.sections.push_back(section);
    const auto text = report.json("1", system_clock::time_point {});
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(R"("label": "bad\udcff")"), std::string::npos) << *text;
    EXPECT_NE(text->find(R"("label": "bad\udcfe")"), std::string::npos) << *text;
    const Json read = format::parsedJson(*text);
    ASSERT_EQ(read["sections"][0]["items"].size(), 3U);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(read["sections"][0]["items"][index]["label"], section.items[index].label);
        EXPECT_EQ(read["sections"][0]["items"][index]["path"], *section.items[index].path);
    }
}

} // namespace
} // namespace vexo
