#include "core/engine/clean/EngineAnalyzer.h"

#include "core/format/Hashing.h"
#include "core/platform/ProcessorCount.h"
#include "core/platform/SharedTreeWalk.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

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

// What one thread has counted in one child and not yet added to the child's
// totals. A thread stays in one child for many entries, so it adds to the
// shared totals only when it moves to another, and the threads seldom meet.
struct alignas(64) Tally {
    std::size_t child = 0;
    std::int64_t bytes = 0;
    std::int64_t files = 0;
};

struct ChildTotals {
    std::atomic<std::int64_t> bytes { 0 };
    std::atomic<std::int64_t> files { 0 };
};

// Hands the listed children to the shared walk in listing order and sums what
// it meets. A child that is no folder is measured here and never walked.
class ChildMeasurer final : public SharedTreeWalkClient {
public:
    ChildMeasurer(const std::string& root, const std::vector<std::string>& names,
        const std::optional<EngineGuard>& guard, const std::function<bool()>& isCancelled,
        const std::function<void(const std::string&)>& onProgress, int workerCount)
        : root_(root)
        , names_(names)
        , guard_(guard)
        , isCancelled_(isCancelled)
        , onProgress_(onProgress)
        , outcomes_(names.size())
        , totals_(std::make_unique<ChildTotals[]>(names.size()))
        , tallies_(static_cast<std::size_t>(workerCount))
    {
    }

    std::optional<SharedTree> nextTree() override;

    void onEntry(int worker, std::size_t tree, const FileValues& values) override
    {
        // Every file in full, hard-linked or not: this is what the tree occupies.
        if (values.kind != FileKind::regularFile)
            return;
        Tally& tally = tallies_[static_cast<std::size_t>(worker)];
        if (tally.child != tree) {
            addToTotals(tally);
            tally.child = tree;
        }
        tally.bytes += values.allocatedBytes;
        ++tally.files;
    }

    bool wasStopped() const { return isStopped_.load(); }

    // The outcomes in listing order, with the walk's counts added to the
    // children that were walked. Call once, after the walk.
    std::vector<ChildOutcome> finish(const std::vector<SharedTreeCounts>& counts);

private:
    void addToTotals(Tally& tally)
    {
        totals_[tally.child].bytes.fetch_add(tally.bytes, std::memory_order_relaxed);
        totals_[tally.child].files.fetch_add(tally.files, std::memory_order_relaxed);
        tally.bytes = 0;
        tally.files = 0;
    }

    const std::string& root_;
    const std::vector<std::string>& names_;
    const std::optional<EngineGuard>& guard_;
    const std::function<bool()>& isCancelled_;
    const std::function<void(const std::string&)>& onProgress_;
    std::vector<ChildOutcome> outcomes_;
    std::unique_ptr<ChildTotals[]> totals_; // by child
    std::vector<Tally> tallies_; // by thread
    std::atomic<std::size_t> nextIndex_ { 0 };
    std::atomic<bool> isStopped_ { false };
    // isCancelled and onProgress belong to the caller, who need not expect
    // them to be called from several threads at once.
    std::mutex callerLock_;
};

std::optional<SharedTree> ChildMeasurer::nextTree()
{
    while (!isStopped_.load(std::memory_order_relaxed)) {
        const std::size_t index = nextIndex_.fetch_add(1);
        if (index >= names_.size())
            return std::nullopt;
        const std::string& name = names_[index];
        std::string path = joined(root_, name);
        // Only the link flag decides before measuring; an entry that cannot be
        // examined counts as no link.
        const std::optional<FileValues> item = readFileValues(path);
        if (item && item->kind == FileKind::symbolicLink)
            continue;
        {
            std::lock_guard lock(callerLock_);
            if (isStopped_.load())
                return std::nullopt;
            if (isCancelled_ && isCancelled_()) {
                isStopped_ = true;
                return std::nullopt;
            }
            if (onProgress_)
                onProgress_(name);
        }

        ChildOutcome& outcome = outcomes_[index];
        outcome.hasNode = true;
        EngineAnalysisNode& node = outcome.node;
        node.url = path;
        node.name = name;
        node.isProtected = guard_ && !guard_->decide(path, root_).isAllowed();
        // An entry that cannot be examined is one file of no size, and not
        // unreadable: nothing below it was missed.
        node.fileCount = 1;
        if (!item)
            continue;
        node.modifiedAt = item->modifiedAt;
        if (item->kind != FileKind::directory) {
            node.byteCount = item->allocatedBytes;
            continue;
        }
        node.fileCount = 0;
        node.isDirectory = true;
        return SharedTree { index, std::move(path) };
    }
    return std::nullopt;
}

std::vector<ChildOutcome> ChildMeasurer::finish(const std::vector<SharedTreeCounts>& counts)
{
    for (Tally& tally : tallies_)
        addToTotals(tally);
    for (std::size_t index = 0; index < outcomes_.size(); ++index) {
        ChildOutcome& outcome = outcomes_[index];
        if (!outcome.hasNode || !outcome.node.isDirectory)
            continue;
        outcome.node.byteCount = totals_[index].bytes.load();
        outcome.node.fileCount = totals_[index].files.load();
        // A truncated walk is used as it is: only what could not be read marks the child.
        outcome.unreadable = counts[index].unreadable;
        outcome.node.isPartial = outcome.unreadable > 0;
    }
    return std::move(outcomes_);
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

    if (!listing.names.empty()) {
        // The threads share the folders of every child, so a folder whose
        // space sits in one child is measured as fast as a balanced one.
        const int threadCount = tuning.threadCount > 0 ? tuning.threadCount : defaultThreadCount();
        ChildMeasurer measurer(result.root, listing.names, guard, isCancelled, onProgress, threadCount);
        const std::vector<SharedTreeCounts> counts
            = walkTreesShared(listing.names.size(), threadCount, tuning.maximumEntries, measurer);
        result.wasCancelled = measurer.wasStopped();

        std::vector<ChildOutcome> outcomes = measurer.finish(counts);
        result.nodes.reserve(outcomes.size());
        for (ChildOutcome& outcome : outcomes) {
            result.unreadableCount += outcome.unreadable;
            if (outcome.hasNode)
                result.nodes.push_back(std::move(outcome.node));
        }
        std::stable_sort(result.nodes.begin(), result.nodes.end(),
            [](const EngineAnalysisNode& a, const EngineAnalysisNode& b) { return a.byteCount > b.byteCount; });
    }

    result.duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace vexo::EngineAnalyzer

std::size_t std::hash<vexo::EngineAnalysisNode>::operator()(const vexo::EngineAnalysisNode& node) const noexcept
{
    return vexo::hashValues(node.url, node.name, node.byteCount, node.fileCount, node.isDirectory, node.modifiedAt,
        node.isProtected, node.isPartial);
}
