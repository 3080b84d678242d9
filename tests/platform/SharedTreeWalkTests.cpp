/*
 * Holds walkTreesShared, which walks several trees with several threads, against TreeWalk, which
 * walks one tree alone. RecordingClient hands out folders through nextTree and tallies what
 * onEntry reports under one lock; the counts returned by the walk are merged in afterwards.
 * Threads meet entries in a changing order, so only sums per tree are compared. Further tests
 * cover tops that cannot be opened, the cap on entries, and exceptions thrown by the client.
 */
#include "core/platform/SharedTreeWalk.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What a walk met in one tree, in a form that does not depend on the order.
struct TreeSummary {
    // A kind that was not met has no key. Reading a missing kind with operator[] adds a zero, and
    // the summary then no longer equals one without that key.
    std::map<FileKind, std::int64_t> entries; // by kind
    std::int64_t bytes = 0; // allocated bytes of every entry
    std::int64_t examined = 0;
    std::int64_t unreadable = 0;
    bool wasTruncated = false;

    // The defaulted comparison takes in every member, so a field added here has to be filled by
    // both walkedAlone and RecordingClient.
    bool operator==(const TreeSummary&) const = default;
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator.
std::ostream& operator<<(std::ostream& out, const TreeSummary& summary)
{
    out << "examined " << summary.examined << ", unreadable " << summary.unreadable << ", bytes " << summary.bytes
        << ", truncated " << summary.wasTruncated << ", kinds";
    for (const auto& [kind, count] : summary.entries)
        out << ' ' << static_cast<int>(kind) << ':' << count;
    return out;
}

// The one-thread walk's view of a tree, to hold the shared walk against.
TreeSummary walkedAlone(const std::string& folder)
{
    TreeSummary summary;
    TreeWalk walk(folder);
    TreeEntry entry;
    while (walk.next(entry)) {
        // Counted before the check for values, so examined can be larger than the sum over all
        // kinds.
        ++summary.examined;
        if (!entry.hasValues)
            continue;
        ++summary.entries[entry.values.kind];
        summary.bytes += entry.values.allocatedBytes;
    }
    // A top that would not open is added here by hand, because the shared walk reports such a tree
    // as one unreadable folder.
    summary.unreadable = walk.unreadableCount() + (walk.isOpen() ? 0 : 1);
    return summary;
}

// Hands out the folders in order and records what every thread meets.
class RecordingClient : public SharedTreeWalkClient {
public:
    // The parameter has been moved from by the time summaries_ is sized, so the size comes from
    // the member folders_. That works because folders_ is declared before summaries_.
    RecordingClient(std::vector<std::string> folders, int threadCount)
        : folders_(std::move(folders))
        , threadCount_(threadCount)
        , summaries_(folders_.size())
    {
    }

    // May be called from several threads. The index handed out with a folder is the key under
    // which onEntry and the returned counts refer to that tree.
    std::optional<SharedTree> nextTree() override
    {
        std::lock_guard lock(lock_);
        if (next_ == folders_.size())
            return std::nullopt;
        // Thrown before next_ moves on, so any later call throws again instead of skipping to the
        // next folder.
        if (throwAtTree && *throwAtTree == next_)
            throw std::runtime_error("no tree for you");
        const std::size_t index = next_++;
        return SharedTree { index, folders_[index] };
    }

    // Throwing from here is part of the tests; the lock guard releases the lock on the way out, so
    // other workers are not left waiting.
    void onEntry(int worker, std::size_t tree, const FileValues& values) override
    {
        std::lock_guard lock(lock_);
        EXPECT_GE(worker, 0);
        EXPECT_LT(worker, threadCount_);
        // at() turns a tree index outside the list into an exception instead of a write past the
        // vector.
        ++summaries_.at(tree).entries[values.kind];
        summaries_.at(tree).bytes += values.allocatedBytes;
        // Counts across all trees and workers, so with several threads it is not fixed which entry
        // is refused. The count starts at 1 here, so the default of -1 never matches.
        if (++entryCount == throwAtEntry)
            throw std::runtime_error("entry refused");
    }

    // The recorded summaries with the walk's counts added.
    std::vector<TreeSummary> summaries(const std::vector<SharedTreeCounts>& counts)
    {
        // No lock is taken in this method, so it may be called only after the walk has returned.
        EXPECT_EQ(counts.size(), summaries_.size());
        for (std::size_t index = 0; index < counts.size(); ++index) {
            summaries_[index].examined = counts[index].examined;
            summaries_[index].unreadable = counts[index].unreadable;
            summaries_[index].wasTruncated = counts[index].wasTruncated;
        }
        return summaries_;
    }

    // Set these before the walk starts, since the workers read them while it runs.
    std::optional<std::size_t> throwAtTree;
    std::int64_t throwAtEntry = -1;
    std::int64_t entryCount = 0;

private:
    std::mutex lock_;
    std::vector<std::string> folders_;
    int threadCount_;
    std::size_t next_ = 0;
    std::vector<TreeSummary> summaries_;
};

// The default cap is far above the size of the trees built here, so it has no effect unless a test
// passes its own.
std::vector<TreeSummary> walkShared(
    const std::vector<std::string>& folders, int threads, std::int64_t cap = 1'000'000)
{
    RecordingClient client(folders, threads);
    const std::vector<SharedTreeCounts> counts = walkTreesShared(folders.size(), threads, cap, client);
    return client.summaries(counts);
}

// One large tree beside small ones, with every kind of entry, hard links,
// links that must not be followed and, for a user who can be denied, folders
// that cannot be read: any number of threads meets what one walk meets.
TEST(SharedTreeWalkTest, MeetsInEveryTreeWhatTheOneThreadWalkMeets)
{
    TempDir temp;
    for (int top = 0; top < 6; ++top) {
        for (int sub = 0; sub < 5; ++sub) {
            const std::string folder = "big/t" + std::to_string(top) + "/s" + std::to_string(sub);
            // Sizes run from 0 bytes (top 0, file 0) to 7700 + 3500 = 11200 bytes (top 5, file
            // 11), so empty files and files of several blocks are both met.
            for (int file = 0; file < 12; ++file)
                test::writeBytes(temp.path() / (folder + "/f" + std::to_string(file)), 700 * (file + top));
            temp.makeDir(folder + "/empty/deeper");
        }
    }
    fs::create_hard_link(temp.path() / "big/t1/s1/f3", temp.path() / "big/t2/second-name");
    fs::create_directory_symlink(temp.path() / "small", temp.path() / "big/t3/link-to-small");
    fs::create_symlink(temp.path() / "missing", temp.path() / "big/dangling");
    test::makeFifo(temp.path() / "big/t4/pipe");
    test::writeBytes(temp.path() / "small/Ünïcode ✓/data", 9000);
    temp.makeDir("empty");
    std::vector<fs::path> closed;
    if (!test::runningAsRoot()) {
        // One closed folder goes into "big" and one into "small", so each of these trees has
        // exactly one unreadable folder.
        closed.push_back(temp.makeDir("big/t0/s0/shut"));
        closed.push_back(temp.makeDir("small/shut"));
        for (const auto& path : closed)
            fs::permissions(path, fs::perms::none);
    }

    const std::vector<std::string> folders { temp.str() + "/big", temp.str() + "/small", temp.str() + "/empty" };
    std::vector<TreeSummary> expected;
    for (const auto& folder : folders)
        expected.push_back(walkedAlone(folder));
    // The grid gives 360 regular files and the hard link's second name one more, 361 in all. These
    // checks on the one-thread walk keep the comparison below from passing on two equally empty
    // results.
    EXPECT_EQ(expected[0].entries[FileKind::regularFile], 6 * 5 * 12 + 1);
    EXPECT_EQ(expected[0].unreadable, closed.empty() ? 0 : 1);
    // The top folder is not counted as an entry itself.
    EXPECT_EQ(expected[2].examined, 0);

    // Eight threads are more than the three trees, so workers must share a tree or stay idle.
    // Rounds are repeated because the scheduling differs from run to run.
    for (int threads : { 1, 2, 3, 8 }) {
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(walkShared(folders, threads), expected) << "threads " << threads;
    }
    for (const auto& path : closed)
        fs::permissions(path, fs::perms::owner_all);
}

TEST(SharedTreeWalkTest, CountsATopItCannotOpenAsUnreadable)
{
    TempDir temp;
    test::writeBytes(temp.path() / "real/file", 5000);
    fs::create_directory_symlink(temp.path() / "real", temp.path() / "link");
    // The trailing slash in the second path would normally make the system resolve the link to its
    // folder. The good folder comes last, to show that the four before it do not end the walk.
    const std::vector<std::string> folders { temp.str() + "/link", temp.str() + "/link/", temp.str() + "/missing",
        temp.str() + "/real/file", temp.str() + "/real" };

    for (int threads : { 1, 4 }) {
        const std::vector<TreeSummary> met = walkShared(folders, threads);
        // Stops one short of the end: indexes 0 to 3 are the tops that must fail, and the last is
        // compared with a normal walk.
        for (std::size_t index = 0; index + 1 < folders.size(); ++index) {
            EXPECT_EQ(met[index].examined, 0) << folders[index];
            EXPECT_EQ(met[index].unreadable, 1) << folders[index];
            EXPECT_TRUE(met[index].entries.empty()) << folders[index];
        }
        EXPECT_EQ(met.back(), walkedAlone(temp.str() + "/real"));
    }
}

// 5 folders of 30 files: 155 entries. The cap holds exactly however the
// threads share the tree, and a tree under it beside is walked whole.
TEST(SharedTreeWalkTest, StopsATreeAtExactlyTheCap)
{
    TempDir temp;
    test::writeFileGrid(temp.path() / "wide", 5, 30);
    temp.writeFile("narrow/a/b", "x");
    const std::vector<std::string> folders { temp.str() + "/wide", temp.str() + "/narrow" };
    const TreeSummary narrow = walkedAlone(folders[1]);

    // 154 is one entry short and must be reported as truncated; 155 equals the tree's size and
    // must not be, although the cap was reached.
    for (std::int64_t cap : { 1, 7, 40, 154, 155, 1000 }) {
        for (int threads : { 1, 4 }) {
            std::vector<TreeSummary> met = walkShared(folders, threads, cap);
            const std::int64_t expected = std::min<std::int64_t>(cap, 155);
            EXPECT_EQ(met[0].examined, expected) << "cap " << cap << ", threads " << threads;
            EXPECT_EQ(met[0].wasTruncated, cap < 155) << "cap " << cap;
            EXPECT_EQ(met[0].entries[FileKind::directory] + met[0].entries[FileKind::regularFile], expected);
            EXPECT_EQ(met[0].unreadable, 0);
            // "narrow" holds two entries, the folder a and the file b. It is compared only when
            // the cap is clearly above that; with a cap of 1 it is cut short as well.
            if (cap >= 3) {
                EXPECT_EQ(met[1], narrow) << "cap " << cap;
            }
        }
    }
}

TEST(SharedTreeWalkTest, ThrowsWhatTheClientThrowsAndHoldsNoDescriptor)
{
    TempDir temp;
    test::writeFolderChain(temp.path() / "deep", 40);
    test::writeFileGrid(temp.path() / "wide", 30, 10);
    // The same folder is listed twice and must be treated as two separate trees, 0 and 2.
    const std::vector<std::string> folders { temp.str() + "/deep", temp.str() + "/wide", temp.str() + "/deep" };
    const int before = test::openDescriptorCount();

    for (int threads : { 1, 4 }) {
        // Tree 1 is the grid: 30 folders and 30 * 10 files make 330 entries.
        EXPECT_EQ(walkShared(folders, threads)[1].examined, 330);
        EXPECT_EQ(test::openDescriptorCount(), before);

        // The grid alone has 330 entries, so even the 200th is certain to be reached. The points
        // differ in how much of the walk is under way when the exception comes.
        for (std::int64_t throwAt : { 1, 30, 200 }) {
            RecordingClient client(folders, threads);
            client.throwAtEntry = throwAt;
            EXPECT_THROW(walkTreesShared(folders.size(), threads, 1'000'000, client), std::runtime_error);
            EXPECT_EQ(test::openDescriptorCount(), before) << "threads " << threads << ", entry " << throwAt;
        }
        RecordingClient client(folders, threads);
        // Trees 0 and 1 are handed out and the third request throws, so folders of the earlier
        // trees may still be open at that moment.
        client.throwAtTree = 2;
        EXPECT_THROW(walkTreesShared(folders.size(), threads, 1'000'000, client), std::runtime_error);
        EXPECT_EQ(test::openDescriptorCount(), before);
    }
}

} // namespace
} // namespace vexo
