#include "core/engine/EngineAnalyzer.h"

#include "core/format/Hashing.h"
#include "core/platform/ProcessorCount.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace vexo::EngineAnalyzer {

namespace {

// What measuring one listed entry gave. Filled by whichever thread took the
// entry and read only after every thread has finished.
struct ChildOutcome {
    bool hasNode = false; // false for a link, and for an entry never started
    EngineAnalysisNode node;
    std::int64_t unreadable = 0;
};

std::string joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Only the link flag is read before measuring; an entry that cannot be
// examined counts as no link.
bool isSymbolicLink(const std::string& path)
{
    const std::optional<FileValues> values = readFileValues(path);
    return values && values->kind == FileKind::symbolicLink;
}

ChildOutcome measure(const std::string& root, const std::string& name, const std::string& path,
    const std::optional<EngineGuard>& guard, std::int64_t maximumEntries)
{
    ChildOutcome outcome;
    // Each child has counters of its own: the running unreadable total of a
    // walk in listing order is the sum of these, and "the total rose during
    // this child" is exactly "this child met one".
    std::int64_t visitedFiles = 0;
    const EngineScanner::DiskUsage usage
        = EngineScanner::diskUsage(path, maximumEntries, visitedFiles, outcome.unreadable, false);

    outcome.hasNode = true;
    EngineAnalysisNode& node = outcome.node;
    node.url = path;
    node.name = name;
    node.byteCount = usage.bytes;
    node.fileCount = usage.files;
    node.isDirectory = usage.isDirectory;
    node.modifiedAt = usage.modifiedAt;
    node.isProtected = guard && !guard->decide(path, root).isAllowed();
    node.isPartial = outcome.unreadable > 0;
    return outcome;
}

} // namespace

int defaultThreadCount()
{
    return std::clamp(usableProcessorCount(), 1, maximumThreadCount);
}

EngineAnalysisResult scan(const std::string& root, const std::optional<EngineGuard>& guard, std::int64_t maximumNodes,
    [[maybe_unused]] const std::string& home, const std::function<bool()>& isCancelled,
    const std::function<void(const std::string&)>& onProgress, const Tuning& tuning)
{
    const auto start = std::chrono::steady_clock::now();

    EngineAnalysisResult result;
    result.root = EngineGuard::normalise(root);

    const std::size_t limit = maximumNodes > 0 ? static_cast<std::size_t>(maximumNodes) : 0;
    // A folder that cannot be listed, in full or up to the limit, is analysed
    // as an empty one.
    FolderListing listing = listFolder(result.root, limit);
    if (listing.error != 0)
        listing.names.clear();
    const std::vector<std::string>& names = listing.names;

    std::vector<ChildOutcome> outcomes(names.size());
    std::atomic<std::size_t> nextIndex { 0 };
    std::atomic<bool> isStopped { false };
    // isCancelled and onProgress belong to the caller, who need not expect
    // them to be called from several threads at once.
    std::mutex callerLock;

    auto work = [&] {
        while (!isStopped.load(std::memory_order_relaxed)) {
            const std::size_t index = nextIndex.fetch_add(1);
            if (index >= names.size())
                return;
            const std::string& name = names[index];
            const std::string path = joined(result.root, name);
            if (isSymbolicLink(path))
                continue;
            {
                std::lock_guard lock(callerLock);
                if (isStopped.load())
                    return;
                if (isCancelled && isCancelled()) {
                    isStopped = true;
                    return;
                }
                if (onProgress)
                    onProgress(name);
            }
            outcomes[index] = measure(result.root, name, path, guard, tuning.maximumEntries);
        }
    };
    // An exception on a helper thread would end the process. The first one
    // (a caller's callback, memory running out) stops every thread instead and
    // reaches the caller once all are joined, as it does on one thread.
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guardedWork = [&] {
        try {
            work();
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            isStopped = true;
        }
    };

    const int wanted = tuning.threadCount > 0 ? tuning.threadCount : defaultThreadCount();
    const std::size_t helperCount
        = std::min(static_cast<std::size_t>(std::max(wanted, 1) - 1), names.size() > 0 ? names.size() - 1 : 0);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(helperCount);
        for (std::size_t i = 0; i < helperCount; ++i) {
            try {
                helpers.emplace_back(guardedWork);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones running share the rest
            }
        }
        guardedWork();
    } // the helpers are joined here
    if (failure)
        std::rethrow_exception(failure);

    result.nodes.reserve(outcomes.size());
    for (ChildOutcome& outcome : outcomes) {
        result.unreadableCount += outcome.unreadable;
        if (outcome.hasNode)
            result.nodes.push_back(std::move(outcome.node));
    }
    std::stable_sort(result.nodes.begin(), result.nodes.end(),
        [](const EngineAnalysisNode& a, const EngineAnalysisNode& b) { return a.byteCount > b.byteCount; });

    result.wasCancelled = isStopped.load();
    result.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace vexo::EngineAnalyzer

std::size_t std::hash<vexo::EngineAnalysisNode>::operator()(const vexo::EngineAnalysisNode& node) const noexcept
{
    return vexo::hashValues(node.url, node.name, node.byteCount, node.fileCount, node.isDirectory, node.modifiedAt,
        node.isProtected, node.isPartial);
}
