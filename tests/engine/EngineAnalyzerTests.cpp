/*
 * Exercises a scan that measures each direct child of a folder, on one thread or several, against
 * real trees. The helper analyse fills in the arguments a test does not care about, and nodeNamed
 * picks one child from the result; tests that cancel, listen to progress or throw call the scan
 * directly. A one-thread run serves as the reference: parallel runs must equal it, and runs with
 * an entry cap must equal it or stay below. Where order matters, it is read back from the folder,
 * because the file system chooses it.
 */
#include "core/engine/clean/EngineAnalyzer.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Out of line: inlined where the size or number is a known range, GCC 12's
// optimiser warns about string writes that cannot happen (-Warray-bounds,
// -Wstringop-overflow), which breaks optimised builds with warnings as errors.
[[gnu::noinline]] std::string filled(std::size_t size, char character)
{
    return std::string(size, character);
}

[[gnu::noinline]] std::string numbered(std::string prefix, int number)
{
    // The prefix came by value, so this extends the function's own copy.
    prefix += std::to_string(number);
    return prefix;
}

// Space occupied on disk, from st_blocks, which Linux counts in units of 512 bytes whatever the
// block size of the file system. lstat measures a link itself and not its target. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value; if lstat fails, the
// zeroed status gives 0.
std::int64_t blocksOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

// Names of a folder in the order the system lists them.
std::vector<std::string> listingOrder(const fs::path& folder)
{
    // Kept unsorted on purpose: the tests compare this order with the analyzer's, both for
    // children of equal size and for progress reports.
    std::vector<std::string> names;
    DIR* stream = ::opendir(folder.c_str());
    EXPECT_NE(stream, nullptr);
    while (const dirent* entry = ::readdir(stream)) {
        // Copied at once, because the next readdir call may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(stream);
    return names;
}

// Runs a scan that is never cancelled and reports no progress, with a home folder that does not
// exist. Without further arguments there is no guard and the tuning is the default one.
EngineAnalysisResult analyse(const std::string& root, const std::optional<EngineGuard>& guard = std::nullopt,
    EngineAnalyzer::Tuning tuning = {}, std::int64_t maximumNodes = EngineAnalyzer::applicationMaximumNodes)
{
    return EngineAnalyzer::scan(
        root, guard, maximumNodes, "/nonexistent-home", [] { return false; }, nullptr, tuning);
}

// The pointer leads into the given result, so the result must outlive it and its nodes must stay
// unchanged; do not pass a temporary. The answer is null when no node has the name.
const EngineAnalysisNode* nodeNamed(const EngineAnalysisResult& result, const std::string& name)
{
    for (const auto& node : result.nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

TEST(EngineAnalyzerTest, NothingToListGivesNoNodes)
{
    TempDir dir;
    dir.makeDir("empty");
    dir.writeFile("plain.txt", std::string(5000, 'x'));
    // An empty folder, a missing path and a plain file look the same in the result: no nodes,
    // nothing unreadable, and the root repeated as it was given.
    const std::vector<std::string> roots { dir.str() + "/empty", dir.str() + "/missing", dir.str() + "/plain.txt" };
    for (const auto& root : roots) {
        for (int threads : { 1, 4 }) {
            const EngineAnalysisResult result = analyse(root, std::nullopt, { threads });
            EXPECT_TRUE(result.nodes.empty()) << root;
            EXPECT_EQ(result.unreadableCount, 0) << root;
            EXPECT_FALSE(result.wasCancelled) << root;
            EXPECT_EQ(result.root, root);
            EXPECT_GE(result.duration, 0.0);
        }
    }
}

TEST(EngineAnalyzerTest, MeasuresEachChildInFullAndSortsLargestFirst)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    const fs::path big = dir.writeFile("root/big/a/one.bin", std::string(64 * 1024, 'a'));
    const fs::path bigTwo = dir.writeFile("root/big/two.bin", std::string(10000, 'b'));
    // A second name of the same file: occupied space counts it in both.
    fs::create_hard_link(bigTwo, root / "big" / "two-again.bin");
    const fs::path single = dir.writeFile("root/single.txt", std::string(20000, 's'));
    dir.makeDir("root/.hidden-empty");
    // Two children of equal size keep the listing's order.
    dir.writeFile("root/same-1/f", std::string(3000, '1'));
    dir.writeFile("root/same-2/f", std::string(3000, '2'));

    const EngineAnalysisResult result = analyse(root.string());
    // Five children: big, single.txt, the two same folders, and the hidden empty one, which gets a
    // node although it holds no files.
    ASSERT_EQ(result.nodes.size(), 5u);
    EXPECT_EQ(result.root, root.string());
    EXPECT_EQ(result.unreadableCount, 0);

    const EngineAnalysisNode* bigNode = nodeNamed(result, "big");
    ASSERT_NE(bigNode, nullptr);
    EXPECT_EQ(bigNode->url, (root / "big").string());
    // two.bin and two-again.bin share their blocks, yet each name adds them in full. The file
    // count likewise comes to 3: one.bin and both names.
    EXPECT_EQ(bigNode->byteCount, blocksOf(big) + 2 * blocksOf(bigTwo));
    EXPECT_EQ(bigNode->fileCount, 3);
    EXPECT_TRUE(bigNode->isDirectory);
    EXPECT_FALSE(bigNode->isPartial);
    EXPECT_FALSE(bigNode->isProtected);
    ASSERT_TRUE(bigNode->modifiedAt.has_value());

    const EngineAnalysisNode* singleNode = nodeNamed(result, "single.txt");
    ASSERT_NE(singleNode, nullptr);
    EXPECT_EQ(singleNode->byteCount, blocksOf(single));
    EXPECT_EQ(singleNode->fileCount, 1);
    EXPECT_FALSE(singleNode->isDirectory);

    const EngineAnalysisNode* hidden = nodeNamed(result, ".hidden-empty");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->fileCount, 0);

    // Equal neighbours are allowed, as same-1 and same-2 occupy the same space.
    for (std::size_t i = 1; i < result.nodes.size(); ++i)
        EXPECT_GE(result.nodes[i - 1].byteCount, result.nodes[i].byteCount);
    // Which of the two same folders is listed first is up to the file system, so the expected
    // winner is looked up rather than assumed. The sort must be stable for this to hold.
    const auto order = listingOrder(root);
    const auto listedFirst
        = std::find_if(order.begin(), order.end(), [](const std::string& name) { return name.starts_with("same-"); });
    ASSERT_NE(listedFirst, order.end());
    const auto sortedFirst = std::find_if(result.nodes.begin(), result.nodes.end(),
        [](const EngineAnalysisNode& node) { return node.name.starts_with("same-"); });
    ASSERT_NE(sortedFirst, result.nodes.end());
    EXPECT_EQ(sortedFirst->name, *listedFirst);
    EXPECT_EQ(std::next(sortedFirst)->byteCount, sortedFirst->byteCount);
}

TEST(EngineAnalyzerTest, LinkToBigFolderGivesNoNodeAndAddsNothing)
{
    TempDir dir;
    dir.writeFile("elsewhere/huge.bin", std::string(200 * 1024, 'h'));
    const fs::path root = dir.makeDir("root");
    dir.writeFile("root/small.txt", "tiny");
    // Following this link would bring in 200 KiB, which the node count and the size checks below
    // would reveal.
    fs::create_directory_symlink(dir.path() / "elsewhere", root / "link-to-elsewhere");
    fs::create_symlink(root / "small.txt", root / "link-to-file");

    const EngineAnalysisResult result = analyse(root.string());
    // Of the root's three entries only the plain file gets a node. The links are left out without
    // being counted as unreadable.
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_EQ(result.nodes[0].name, "small.txt");
    EXPECT_EQ(result.nodes[0].byteCount, blocksOf(root / "small.txt"));
    EXPECT_EQ(result.unreadableCount, 0);
}

TEST(EngineAnalyzerTest, ConsidersOnlyTheFirstEntriesOfTheListingLinksIncluded)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    // 6000 entries, every tenth a link, so 600 links are spread over the names. A link may be
    // created before its target: e0 points to e1, which is written one round later.
    for (int i = 0; i < 6000; ++i) {
        const fs::path path = root / numbered("e", i);
        if (i % 10 == 0)
            fs::create_symlink("e1", path);
        else
            dir.writeFile(numbered("root/e", i));
    }
    const std::vector<std::string> order = listingOrder(root);
    ASSERT_EQ(order.size(), 6000u);
    std::set<std::string> expected;
    // A link uses up one of the 5000 places and is not replaced by a later entry. Filtering out
    // the links first and then taking 5000 would give a different set.
    for (std::size_t i = 0; i < 5000; ++i) {
        if (!fs::is_symlink(root / order[i]))
            expected.insert(order[i]);
    }

    for (int threads : { 1, 3 }) {
        const EngineAnalysisResult result = analyse(root.string(), std::nullopt, { threads });
        std::set<std::string> names;
        for (const auto& node : result.nodes)
            names.insert(node.name);
        // The set alone would hide a child that was reported twice, so the number of nodes is
        // compared as well.
        EXPECT_EQ(result.nodes.size(), expected.size());
        EXPECT_EQ(names, expected);
    }
    // A limit of zero means no nodes, not an unlimited number.
    EXPECT_EQ(analyse(root.string(), std::nullopt, {}, 0).nodes.size(), 0u);
}

TEST(EngineAnalyzerTest, PartialOnlyForTheChildThatMetAnUnreadableFolder)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    dir.writeFile("root/before/f", std::string(4096, 'b'));
    dir.writeFile("root/blocked/open/f", std::string(4096, 'o'));
    const fs::path closed = dir.makeDir("root/blocked/closed");
    dir.writeFile("root/blocked/closed/hidden", "x");
    dir.writeFile("root/after/f", std::string(8192, 'a'));
    // Only after the file inside has been written, since the folder cannot be entered from here
    // on.
    fs::permissions(closed, fs::perms::none);

    for (int threads : { 1, 3 }) {
        const EngineAnalysisResult result = analyse(root.string(), std::nullopt, { threads });
        ASSERT_EQ(result.nodes.size(), 3u);
        // One closed folder counts once. With several threads its mark must still land on blocked
        // and not on a child measured at the same time.
        EXPECT_EQ(result.unreadableCount, 1);
        EXPECT_TRUE(nodeNamed(result, "blocked")->isPartial);
        // Only open/f is seen; the file behind the closed folder is missing from the count, which
        // is why the node is marked as partial.
        EXPECT_EQ(nodeNamed(result, "blocked")->fileCount, 1);
        EXPECT_FALSE(nodeNamed(result, "before")->isPartial);
        EXPECT_FALSE(nodeNamed(result, "after")->isPartial);
    }
    // Gives the owner access again, without which the folder's contents could be neither listed
    // nor removed.
    fs::permissions(closed, fs::perms::owner_all);
}

TEST(EngineAnalyzerTest, ProtectedWhereTheGuardRefuses)
{
    TempDir dir;
    const fs::path home = dir.makeDir("home");
    dir.writeFile("home/.ssh/id", "key"); // a built-in protected location
    dir.writeFile("home/keep-me/data", "data"); // on the user's list
    dir.writeFile("home/scratch/data", "data");
    ProtectedPathList list;
    list.paths.push_back(EngineGuard::normalise((home / "keep-me").string()));
    const EngineGuard guard(home.string(), list);

    const EngineAnalysisResult guarded = analyse(home.string(), guard);
    // Protected children are still listed; the guard only sets their flag.
    ASSERT_EQ(guarded.nodes.size(), 3u);
    EXPECT_TRUE(nodeNamed(guarded, ".ssh")->isProtected);
    EXPECT_TRUE(nodeNamed(guarded, "keep-me")->isProtected);
    EXPECT_FALSE(nodeNamed(guarded, "scratch")->isProtected);

    // Without a guard nothing is flagged, not even .ssh, so the flag comes from the guard and not
    // from the analyzer itself.
    const EngineAnalysisResult unguarded = analyse(home.string());
    for (const auto& node : unguarded.nodes)
        EXPECT_FALSE(node.isProtected) << node.name;
}

// Children of many sizes under `base`, with hard links, a link to a child and,
// for a user who can be denied, unreadable folders (added to `closed`).
void makeMixedChildren(const TempDir& dir, const std::string& base, std::vector<fs::path>& closed)
{
    const fs::path root = dir.makeDir(base);
    for (int child = 0; child < 24; ++child) {
        const std::string folder = base + "/c" + std::to_string(child);
        dir.makeDir(folder);
        // Gives between 0 and 16 files, spread over up to three subfolders. Child 21 gets 0 + 0
        // and stays empty; child 20 gets 6 + 2 * 5 = 16. The mix of sizes and shapes makes the
        // threads finish at different times.
        for (int file = 0; file < child % 7 + (child % 3) * 5; ++file)
            dir.writeFile(folder + "/d" + std::to_string(file % 3) + "/f" + std::to_string(file),
                filled(static_cast<std::size_t>(1000 * (file + child % 4)), 'x'));
    }
    dir.writeFile(base + "/equal-a/f", std::string(5000, 'e'));
    dir.writeFile(base + "/equal-b/f", std::string(5000, 'e'));
    fs::create_hard_link(root / "equal-a" / "f", root / "equal-a" / "g");
    fs::create_directory_symlink(root / "c1", root / "link");
    // Root could read these folders anyway, so for root none are made and closed stays as it was.
    // Callers derive their expectations from the size of closed and not from a fixed number.
    if (!test::runningAsRoot()) {
        // One closed folder lies directly in a child and one a level deeper. closed grows with
        // each call, so a second call goes over the folders of the first again, which changes
        // nothing.
        closed.push_back(dir.makeDir(base + "/c3/shut"));
        closed.push_back(dir.makeDir(base + "/c11/d0/shut"));
        for (const auto& path : closed)
            fs::permissions(path, fs::perms::none);
    }
}

// Two shapes: many children, and the same tree placed as the only child, so
// the threads share the folders inside one child. Either way, each thread
// count must give the one-thread result.
TEST(EngineAnalyzerTest, ParallelRunsGiveTheSequentialResult)
{
    TempDir dir;
    std::vector<fs::path> closed;
    makeMixedChildren(dir, "many", closed);
    makeMixedChildren(dir, "one/only", closed);
    // Each tree adds the same number of closed folders: 2 for an ordinary user, 0 for root.
    const std::int64_t closedPerTree = static_cast<std::int64_t>(closed.size() / 2);

    // The 26 nodes are the 24 numbered children plus equal-a and equal-b; the link gets none. In
    // the other shape, the whole tree lies under one child.
    for (const auto& [root, nodeCount] : { std::pair { dir.str() + "/many", 26u }, { dir.str() + "/one", 1u } }) {
        const EngineAnalysisResult sequential = analyse(root, std::nullopt, { 1 });
        EXPECT_EQ(sequential.nodes.size(), nodeCount) << root;
        EXPECT_EQ(sequential.unreadableCount, closedPerTree) << root;
        // Zero threads is a permitted setting too and has to give the same result.
        for (int threads : { 2, 3, 8, 0 }) {
            // Repeated because a mistake in sharing the work depends on timing and may not show in
            // a single run.
            for (int round = 0; round < 3; ++round) {
                EngineAnalysisResult parallel = analyse(root, std::nullopt, { threads });
                // The time taken differs from run to run. Copying it lets one comparison cover
                // everything else, including the order of the nodes.
                parallel.duration = sequential.duration;
                EXPECT_EQ(parallel, sequential) << root << ", threads " << threads;
            }
        }
    }
    const EngineAnalysisResult oneChild = analyse(dir.str() + "/one");
    ASSERT_EQ(oneChild.nodes.size(), 1u);
    const EngineAnalysisNode& only = oneChild.nodes[0];
    // With a single child, any closed folder below makes that child partial.
    EXPECT_EQ(only.isPartial, !closed.empty());
    std::int64_t manyFiles = 0;
    // The loop's hidden reference to the nodes keeps the whole temporary result alive until the
    // loop ends. The sum must match the single child above, as both hold the same tree.
    for (const auto& node : analyse(dir.str() + "/many").nodes)
        manyFiles += node.fileCount;
    EXPECT_EQ(only.fileCount, manyFiles);
    for (const auto& path : closed)
        fs::permissions(path, fs::perms::owner_all);
}

// Entries of each child's tree, as its walk counts them against the cap.
std::map<std::string, std::int64_t> entriesOfEachChild(const fs::path& root)
{
    std::map<std::string, std::int64_t> entries;
    for (const auto& child : fs::directory_iterator(root)) {
        // Looking up the name creates it with a count of 0, so plain files and links are in the
        // map too and the later at() does not throw for any node.
        std::int64_t& count = entries[child.path().filename().string()];
        // The link test has to be there because is_directory follows links and would take a link
        // to a folder for the folder itself.
        if (child.is_symlink() || !child.is_directory())
            continue;
        // Folders count as entries as well as files. A closed folder counts once but is not
        // entered; without the skip option it would end the iteration with an error. By default
        // the iterator does not follow links to folders.
        for (auto it = fs::recursive_directory_iterator(child.path(), fs::directory_options::skip_permission_denied);
             it != fs::recursive_directory_iterator(); ++it)
            ++count;
    }
    return entries;
}

// A child whose walk reaches the cap is measured over that many entries, so
// its counts are lower bounds; every other child is measured in full.
TEST(EngineAnalyzerTest, ChildReachingTheCapGivesLowerBounds)
{
    TempDir dir;
    std::vector<fs::path> closed;
    makeMixedChildren(dir, "root", closed);
    const fs::path root = dir.path() / "root";
    const std::map<std::string, std::int64_t> entries = entriesOfEachChild(root);
    const EngineAnalysisResult full = analyse(root.string(), std::nullopt, { 1 });

    for (std::int64_t cap : { 1, 4, 9 }) {
        for (int threads : { 1, 3, 8 }) {
            const EngineAnalysisResult capped = analyse(root.string(), std::nullopt, { threads, cap });
            ASSERT_EQ(capped.nodes.size(), full.nodes.size());
            int reached = 0;
            for (const EngineAnalysisNode& whole : full.nodes) {
                const EngineAnalysisNode* node = nodeNamed(capped, whole.name);
                ASSERT_NE(node, nullptr) << whole.name;
                // Reaching the cap exactly is still complete. c1 has 6 files in 3 folders, 9
                // entries in all: at cap 9 its node must equal the full one, while at cap 4 it is
                // cut.
                if (entries.at(whole.name) <= cap) {
                    EXPECT_EQ(*node, whole) << whole.name << ", cap " << cap << ", threads " << threads;
                    continue;
                }
                ++reached;
                // Folders use up the cap as well, so the number of files can be lower than the cap
                // but not higher.
                EXPECT_LE(node->fileCount, std::min(cap, whole.fileCount)) << whole.name;
                EXPECT_LE(node->byteCount, whole.byteCount) << whole.name;
                // These describe the child itself and not its contents, so a cut walk must not
                // change them.
                EXPECT_EQ(node->isDirectory, whole.isDirectory);
                EXPECT_EQ(node->modifiedAt, whole.modifiedAt);
            }
            // Makes sure that some child was really cut; otherwise the bounds above would pass
            // without having been tested.
            EXPECT_GT(reached, 0) << "cap " << cap;
            // The order follows the sizes actually measured, so cut children may stand elsewhere
            // than in the full result.
            for (std::size_t i = 1; i < capped.nodes.size(); ++i)
                EXPECT_GE(capped.nodes[i - 1].byteCount, capped.nodes[i].byteCount);
        }
    }
    for (const auto& path : closed)
        fs::permissions(path, fs::perms::owner_all);
}

TEST(EngineAnalyzerTest, StopsStartingChildrenOnceCancelled)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    for (int i = 0; i < 6; ++i)
        dir.writeFile("root/c" + std::to_string(i) + "/f", "data");

    for (int threads : { 1, 4 }) {
        // Neither the counter nor the list of names is synchronised, so with 4 threads the test
        // depends on the callbacks not running at the same time.
        int asked = 0;
        std::vector<std::string> reported;
        // The first two questions are answered with no and the third with yes. This gives two
        // started children, both finished and reported, and exactly 3 questions, since nothing is
        // asked again after a yes.
        const EngineAnalysisResult result = EngineAnalyzer::scan(
            root.string(), std::nullopt, 5000, "/h", [&] { return ++asked > 2; },
            [&](const std::string& name) { reported.push_back(name); }, { threads });
        EXPECT_TRUE(result.wasCancelled);
        EXPECT_EQ(result.nodes.size(), 2u);
        EXPECT_EQ(reported.size(), 2u);
        EXPECT_EQ(asked, 3);
    }

    std::vector<std::string> reported;
    const EngineAnalysisResult whole = EngineAnalyzer::scan(
        root.string(), std::nullopt, 5000, "/h", [] { return false; },
        [&](const std::string& name) { reported.push_back(name); }, { 1 });
    EXPECT_FALSE(whole.wasCancelled);
    EXPECT_EQ(whole.nodes.size(), 6u);
    // Progress names the children in the order they are listed, not in the order of size used for
    // the nodes.
    EXPECT_EQ(reported, listingOrder(root));
}

// What a worker throws (here a caller's callback, as memory running out
// would) reaches the caller as it does on one thread, not ending the process.
TEST(EngineAnalyzerTest, ExceptionOnAnyThreadReachesTheCaller)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    for (int i = 0; i < 6; ++i)
        dir.writeFile("root/c" + std::to_string(i) + "/f", "data");

    for (int threads : { 1, 4 }) {
        // The type has to survive the passage between threads: an exception of another kind
        // wrapped around it would fail here.
        EXPECT_THROW(EngineAnalyzer::scan(
                         root.string(), std::nullopt, 5000, "/h", [] { return false; },
                         [](const std::string&) { throw std::bad_alloc(); }, { threads }),
            std::bad_alloc)
            << "threads " << threads;
    }
}

} // namespace
} // namespace vexo
