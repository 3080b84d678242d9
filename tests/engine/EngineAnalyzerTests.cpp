#include "core/engine/EngineAnalyzer.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::int64_t blocksOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

// Names of a folder in the order the system lists them.
std::vector<std::string> listingOrder(const fs::path& folder)
{
    std::vector<std::string> names;
    DIR* stream = ::opendir(folder.c_str());
    EXPECT_NE(stream, nullptr);
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(stream);
    return names;
}

EngineAnalysisResult analyse(const std::string& root, const std::optional<EngineGuard>& guard = std::nullopt,
    EngineAnalyzer::Tuning tuning = {}, std::int64_t maximumNodes = EngineAnalyzer::applicationMaximumNodes)
{
    return EngineAnalyzer::scan(
        root, guard, maximumNodes, "/nonexistent-home", [] { return false; }, nullptr, tuning);
}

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
    ASSERT_EQ(result.nodes.size(), 5u);
    EXPECT_EQ(result.root, root.string());
    EXPECT_EQ(result.unreadableCount, 0);

    const EngineAnalysisNode* bigNode = nodeNamed(result, "big");
    ASSERT_NE(bigNode, nullptr);
    EXPECT_EQ(bigNode->url, (root / "big").string());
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

    for (std::size_t i = 1; i < result.nodes.size(); ++i)
        EXPECT_GE(result.nodes[i - 1].byteCount, result.nodes[i].byteCount);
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
    fs::create_directory_symlink(dir.path() / "elsewhere", root / "link-to-elsewhere");
    fs::create_symlink(root / "small.txt", root / "link-to-file");

    const EngineAnalysisResult result = analyse(root.string());
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_EQ(result.nodes[0].name, "small.txt");
    EXPECT_EQ(result.nodes[0].byteCount, blocksOf(root / "small.txt"));
    EXPECT_EQ(result.unreadableCount, 0);
}

TEST(EngineAnalyzerTest, ConsidersOnlyTheFirstEntriesOfTheListingLinksIncluded)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    for (int i = 0; i < 6000; ++i) {
        const fs::path path = root / ("e" + std::to_string(i));
        if (i % 10 == 0)
            fs::create_symlink("e1", path);
        else
            dir.writeFile("root/e" + std::to_string(i));
    }
    const std::vector<std::string> order = listingOrder(root);
    ASSERT_EQ(order.size(), 6000u);
    std::set<std::string> expected;
    for (std::size_t i = 0; i < 5000; ++i) {
        if (!fs::is_symlink(root / order[i]))
            expected.insert(order[i]);
    }

    for (int threads : { 1, 3 }) {
        const EngineAnalysisResult result = analyse(root.string(), std::nullopt, { threads });
        std::set<std::string> names;
        for (const auto& node : result.nodes)
            names.insert(node.name);
        EXPECT_EQ(result.nodes.size(), expected.size());
        EXPECT_EQ(names, expected);
    }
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
    fs::permissions(closed, fs::perms::none);

    for (int threads : { 1, 3 }) {
        const EngineAnalysisResult result = analyse(root.string(), std::nullopt, { threads });
        ASSERT_EQ(result.nodes.size(), 3u);
        EXPECT_EQ(result.unreadableCount, 1);
        EXPECT_TRUE(nodeNamed(result, "blocked")->isPartial);
        EXPECT_EQ(nodeNamed(result, "blocked")->fileCount, 1);
        EXPECT_FALSE(nodeNamed(result, "before")->isPartial);
        EXPECT_FALSE(nodeNamed(result, "after")->isPartial);
    }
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
    ASSERT_EQ(guarded.nodes.size(), 3u);
    EXPECT_TRUE(nodeNamed(guarded, ".ssh")->isProtected);
    EXPECT_TRUE(nodeNamed(guarded, "keep-me")->isProtected);
    EXPECT_FALSE(nodeNamed(guarded, "scratch")->isProtected);

    const EngineAnalysisResult unguarded = analyse(home.string());
    for (const auto& node : unguarded.nodes)
        EXPECT_FALSE(node.isProtected) << node.name;
}

// A tree with children of many sizes, hard links and, for a user who can be
// denied, unreadable folders; each thread count must give the one-thread result.
TEST(EngineAnalyzerTest, ParallelRunsGiveTheSequentialResult)
{
    TempDir dir;
    const fs::path root = dir.makeDir("root");
    for (int child = 0; child < 24; ++child) {
        const std::string base = "root/c" + std::to_string(child);
        dir.makeDir(base);
        for (int file = 0; file < child % 7 + (child % 3) * 5; ++file)
            dir.writeFile(base + "/d" + std::to_string(file % 3) + "/f" + std::to_string(file),
                std::string(1000 * (file + child % 4), 'x'));
    }
    dir.writeFile("root/equal-a/f", std::string(5000, 'e'));
    dir.writeFile("root/equal-b/f", std::string(5000, 'e'));
    fs::create_hard_link(root / "equal-a" / "f", root / "equal-a" / "g");
    fs::create_directory_symlink(root / "c1", root / "link");
    std::vector<fs::path> closed;
    if (!test::runningAsRoot()) {
        closed.push_back(dir.makeDir("root/c3/shut"));
        closed.push_back(dir.makeDir("root/c11/d0/shut"));
        for (const auto& path : closed)
            fs::permissions(path, fs::perms::none);
    }

    // Entry caps that truncate most children's walks, and the program's own.
    for (std::int64_t cap : { std::int64_t { 1 }, std::int64_t { 4 }, EngineScanner::maximumEntriesPerMeasurement }) {
        const EngineAnalysisResult sequential = analyse(root.string(), std::nullopt, { 1, cap });
        EXPECT_EQ(sequential.nodes.size(), 26u);
        if (cap == EngineScanner::maximumEntriesPerMeasurement)
            EXPECT_EQ(sequential.unreadableCount, static_cast<std::int64_t>(closed.size()));
        else
            EXPECT_LE(nodeNamed(sequential, "c13")->fileCount, cap);
        for (int threads : { 2, 3, 8, 0 }) {
            EngineAnalysisResult parallel = analyse(root.string(), std::nullopt, { threads, cap });
            parallel.duration = sequential.duration;
            EXPECT_EQ(parallel, sequential) << "cap " << cap << ", threads " << threads;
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
        int asked = 0;
        std::vector<std::string> reported;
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
        EXPECT_THROW(EngineAnalyzer::scan(
                         root.string(), std::nullopt, 5000, "/h", [] { return false; },
                         [](const std::string&) { throw std::bad_alloc(); }, { threads }),
            std::bad_alloc)
            << "threads " << threads;
    }
}

} // namespace
} // namespace vexo
