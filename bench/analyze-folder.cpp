// Analyses one folder the way the Storage screen does and prints the totals
// and the time taken: analyze-folder PATH [THREADS]
#include "core/engine/clean/EngineAnalyzer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: analyze-folder PATH [THREADS]\n");
        return 2;
    }
    vexo::EngineAnalyzer::Tuning tuning;
    if (argc == 3)
        tuning.threadCount = std::atoi(argv[2]);

    // The guard is part of the work the screen pays for, so the benchmark keeps it.
    const char* home = std::getenv("HOME");
    const std::string homePath = home != nullptr ? home : "/root";
    const vexo::EngineGuard guard(homePath);

    const vexo::EngineAnalysisResult result = vexo::EngineAnalyzer::scan(
        argv[1], guard, vexo::EngineAnalyzer::applicationMaximumNodes, homePath, [] { return false; }, nullptr, tuning);

    std::int64_t bytes = 0;
    std::int64_t files = 0;
    for (const auto& node : result.nodes) {
        bytes += node.byteCount;
        files += node.fileCount;
    }
    std::printf("nodes=%zu bytes=%lld files=%lld seconds=%.4f\n", result.nodes.size(), static_cast<long long>(bytes),
        static_cast<long long>(files), result.duration);
    if (result.unreadableCount > 0)
        std::fprintf(stderr, "unreadable entries: %lld (totals are lower bounds)\n",
            static_cast<long long>(result.unreadableCount));
    return 0;
}
