#pragma once

#include "core/engine/clean/EngineScanner.h"
#include "core/engine/guard/EngineGuard.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexo {

// One direct child of an analysed folder, identified by its path.
struct EngineAnalysisNode {
    std::string url; // the child's path: the analysed folder joined with its name
    std::string name; // the child's last path component
    std::int64_t byteCount = 0; // bytes its tree occupies, every file counted in full
    std::int64_t fileCount = 0;
    bool isDirectory = false;
    std::optional<std::chrono::system_clock::time_point> modifiedAt;
    bool isProtected = false; // the guard refuses it within the analysed folder
    // Its walk met an entry it could not read: the counts are lower bounds.
    bool isPartial = false;

    const std::string& id() const { return url; }
    bool operator==(const EngineAnalysisNode&) const = default;
};

// What uses the space of one folder, one level deep.
struct EngineAnalysisResult {
    std::string root;
    std::vector<EngineAnalysisNode> nodes; // largest first; equal sizes in listing order
    std::int64_t unreadableCount = 0; // over all children's walks
    bool wasCancelled = false;
    double duration = 0; // seconds from the start of the analysis to the result

    bool operator==(const EngineAnalysisResult&) const = default;
};

namespace EngineAnalyzer {

// What the application passes as maximumNodes.
inline constexpr std::int64_t applicationMaximumNodes = 5000;
// More threads than this only queue up on the same disk.
inline constexpr int maximumThreadCount = 8;

// How the children are measured. The thread count does not change the result
// while no child reaches the entry cap: any number of threads gives the nodes,
// order, counts and flags of one thread. A child that reaches it is measured
// over that many entries, and which ones depends on the threads' timing.
struct Tuning {
    // Threads measuring at once, the caller's included, sharing the folders of
    // every child; 0 picks the usable processors up to maximumThreadCount; 1
    // measures on the caller's thread alone.
    int threadCount = 0;
    // Entry cap of each child's walk; the program always uses the scanner's.
    std::int64_t maximumEntries = EngineScanner::maximumEntriesPerMeasurement;
};

// The thread count that Tuning's 0 stands for.
int defaultThreadCount();

// Measures each direct child of `root`: its tree's allocated bytes and files
// (hard-linked files counted in full), whether the guard would let it go
// within `root`, and its modification date. Only the first `maximumNodes`
// entries of the listing are considered; symbolic links among them are left
// out. A folder that cannot be listed gives no nodes; nothing fails.
// `isCancelled` is asked before each child is started and, once true, no
// further child is started and the result says it was cancelled; `onProgress`
// gets each child's name as its measurement starts. Both are called by one
// thread at a time; what either throws reaches the caller once every thread
// has stopped. `home` is not read: the guard carries its own.
EngineAnalysisResult scan(const std::string& root, const std::optional<EngineGuard>& guard, std::int64_t maximumNodes,
    const std::string& home, const std::function<bool()>& isCancelled,
    const std::function<void(const std::string&)>& onProgress, const Tuning& tuning = {});

} // namespace EngineAnalyzer

} // namespace vexo

template <> struct std::hash<vexo::EngineAnalysisNode> {
    std::size_t operator()(const vexo::EngineAnalysisNode& node) const noexcept;
};
