/*
 * Turns the result of a folder analysis into the report of the Storage screen. One pass over the
 * nodes builds the entries in their given order and adds up sizes and file counts, so the totals
 * cover exactly the listed nodes.
 */
#include "core/report/EngineBridge.h"

#include "core/format/DateText.h"

namespace vexo::EngineBridge {
namespace {

// From this size an entry is flagged as large on the Storage screen.
constexpr std::int64_t insightBytes = 100'000'000;

} // namespace

AnalyzeReport analysisReport(const EngineAnalysisResult& result)
{
    AnalyzeReport report;
    std::vector<AnalyzeEntry> entries;
    std::int64_t totalSize = 0;
    std::int64_t totalFiles = 0;
    for (const auto& node : result.nodes) {
        AnalyzeEntry entry;
        entry.name = node.name;
        entry.path = node.url;
        entry.size = node.byteCount;
        entry.isDir = node.isDirectory;
        // The limit itself counts: 100,000,000 bytes are flagged, 99,999,999 are not.
        entry.insight = node.byteCount >= insightBytes;
        // Rests on protection alone; size and age play no part.
        entry.cleanable = !node.isProtected;
        if (node.modifiedAt)
            entry.lastAccess = format::dateText(*node.modifiedAt);
        entries.push_back(std::move(entry));
        totalSize += node.byteCount;
        totalFiles += node.fileCount;
    }
    // A single unreadable place is enough to mark the scan as partial.
    report.scanStatus = result.unreadableCount < 1 ? AnalyzeScanState::complete() : AnalyzeScanState::partial();
    report.path = result.root;
    report.overview = true;
    report.entries = std::move(entries);
    report.totalSize = totalSize;
    report.totalFiles = totalFiles;
    return report;
}

} // namespace vexo::EngineBridge
