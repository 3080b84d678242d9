// Measures one folder the way the folder analyzer does (every file counted in
// full, the usual entry cap) and prints one line of figures.
#include "core/engine/clean/EngineScanner.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure-tree PATH\n");
        return 2;
    }
    const std::string path = argv[1];
    std::int64_t entries = 0;
    std::int64_t visitedFiles = 0;
    std::int64_t unreadable = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto usage = vexo::EngineScanner::diskUsage(
        path, vexo::EngineScanner::maximumEntriesPerMeasurement, visitedFiles, unreadable, false, [&entries] {
            ++entries;
            return true;
        });
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("entries=%lld files=%lld bytes=%lld seconds=%.3f\n", static_cast<long long>(entries),
        static_cast<long long>(usage.files), static_cast<long long>(usage.bytes), seconds.count());
    if (unreadable > 0 || usage.wasTruncated)
        std::fprintf(stderr, "unreadable=%lld truncated=%s\n", static_cast<long long>(unreadable),
            usage.wasTruncated ? "yes" : "no");
    return 0;
}
