/*
 * A folder outside a temporary home is bind-mounted into two of its three cache items, and
 * scanning, measuring and removal are each run over the result. The fixture builds the tree and
 * the mounts before each test, and the tests compare what the engine reports with what is on disk
 * afterwards. Scanning and removal must turn down both items that meet a mount, while measuring
 * still lists them but counts only their own files.
 */
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineAnalyzer.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EngineScanner.h"
#include "core/platform/TrashLocation.h"

#include "support/BindMount.h"
#include "support/FileFixtures.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::BindMount;
using test::isPresent;
using test::readText;
using test::TempDir;

// Scan skips and removal outcomes are both compared with this exact text, so the two must go on
// giving the same wording.
const std::string mountedHere = "Another disk or folder is mounted here, so it is left alone.";

// The search result is dereferenced directly, so the catalog has to hold a target with the id
// "user-caches".
const EngineTarget& applicationCaches()
{
    const auto& targets = EngineCatalog::userTargets();
    return *std::find_if(targets.begin(), targets.end(), [](const EngineTarget& target) {
        return target.id == "user-caches";
    });
}

// A fake home whose application caches meet a folder outside the home through
// bind mounts, which keep the device number: "com.example.inner" holds one
// ("mnt"), "com.example.bound" is one. "com.example.plain" is an ordinary item.
// Needs root to mount; skipped where the system refuses.
class MountInsideAnItemTest : public ::testing::Test {
protected:
    // Order matters: a bind mount needs an existing source and an existing folder to cover, so all
    // files and folders are made first.
    void SetUp() override
    {
        // Large enough to stand out: the storage test's byte limit is this same size, so counting
        // the file even once breaks it.
        test::writeBytes(outside / "sub/big.bin", 64 * 1024);
        dir.writeFile("outside/precious.txt", "keep me");
        dir.writeFile("home/Library/Caches/com.example.inner/own.bin", "own");
        dir.makeDir("home/Library/Caches/com.example.inner/mnt");
        dir.makeDir("home/Library/Caches/com.example.bound");
        dir.writeFile("home/Library/Caches/com.example.plain/cache.bin", "plain");
        innerMount.emplace(outside, caches / "com.example.inner/mnt");
        // Skipping returns from here with boundMount still empty, and the test body does not run.
        // Once the first mount has worked, a refusal of the second counts as a failure rather than
        // a reason to skip.
        if (!innerMount->isMounted())
            GTEST_SKIP() << innerMount->refusal();
        boundMount.emplace(outside, caches / "com.example.bound");
        ASSERT_TRUE(boundMount->isMounted()) << boundMount->refusal();
    }

    // Reads through the mounts as well as at the source: a removal that unmounted the folder and
    // spared its files would still fail here.
    void expectOutsideUntouched() const
    {
        EXPECT_EQ(readText(outside / "precious.txt"), "keep me");
        EXPECT_TRUE(isPresent(outside / "sub/big.bin"));
        // Both mounts are still in place, showing the same folder.
        EXPECT_EQ(readText(caches / "com.example.inner/mnt/precious.txt"), "keep me");
        EXPECT_EQ(readText(caches / "com.example.bound/precious.txt"), "keep me");
    }

    // Members are initialised in this order, and the three paths below are built from this one.
    TempDir dir;
    const fs::path home = dir.makeDir("home");
    const fs::path caches = home / "Library/Caches";
    // Only a path at this point; the folder itself appears when SetUp writes the first file into
    // it.
    const fs::path outside = dir.path() / "outside";
    // Declared after the folder: unmounted before it is cleaned up, whatever happened.
    std::optional<BindMount> innerMount;
    std::optional<BindMount> boundMount;
};

TEST_F(MountInsideAnItemTest, TheScanCountsNothingBelowAMountAndOffersNeitherItem)
{
    const EngineScanResult result = EngineScanner::scan(applicationCaches(), EngineGuard(home.string()), home.string(),
        std::vector<EngineScanner::SeparatelyCleanedRoot> {}, true, std::chrono::system_clock::now(), {});

    ASSERT_EQ(result.items.size(), 1U);
    EXPECT_EQ(result.items[0].url, (caches / "com.example.plain").string());
    // Copied because the result is const, and sorted because the order of skips is not under test:
    // "com.example.bound" comes before "com.example.inner".
    std::vector<EngineScanSkip> skips = result.skips;
    std::sort(skips.begin(), skips.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    const std::vector<EngineScanSkip> expected {
        { (caches / "com.example.bound").string(), mountedHere },
        { (caches / "com.example.inner").string(), mountedHere },
    };
    EXPECT_EQ(skips, expected);
    // own.bin and cache.bin; none of the mounted files, met twice over.
    EXPECT_EQ(result.visitedFileCount, 2);
    // A mount is reported as a skip with its reason, not counted among the things that could not
    // be read.
    EXPECT_EQ(result.unreadableCount, 0);
}

TEST_F(MountInsideAnItemTest, StorageMeasuresNothingBelowAMountWithAnyNumberOfThreads)
{
    // One thread and several must give the same counts.
    for (const int threads : { 1, 4 }) {
        SCOPED_TRACE(threads);
        EngineAnalyzer::Tuning tuning;
        tuning.threadCount = threads;
        const EngineAnalysisResult result = EngineAnalyzer::scan(caches.string(), EngineGuard(home.string()),
            EngineAnalyzer::applicationMaximumNodes, home.string(), [] { return false; }, nullptr, tuning);

        // All three items keep a node here, even the one that is itself a mount, whereas the scan
        // offers only the plain one.
        ASSERT_EQ(result.nodes.size(), 3U);
        for (const EngineAnalysisNode& node : result.nodes) {
            SCOPED_TRACE(node.name);
            // The mounted item has nothing of its own, so 0; the inner item counts own.bin and the
            // plain one cache.bin, so 1 each.
            const std::int64_t ownFiles = node.name == "com.example.bound" ? 0 : 1;
            EXPECT_EQ(node.fileCount, ownFiles);
            EXPECT_LT(node.byteCount, 64 * 1024);
            // Leaving a mount out does not mark the node as incomplete.
            EXPECT_FALSE(node.isPartial);
        }
        EXPECT_EQ(result.unreadableCount, 0);
    }
}

TEST_F(MountInsideAnItemTest, RemovalLeavesAnItemWithAMountAloneWholeForGoodAndToTheTrash)
{
    // As planned before the mounts appeared: the removal checks again.
    const auto item = [this](const std::string& name) {
        // The size and file count are simply stated, not measured; the 4096 comes back in the
        // freed total below.
        return EnginePlanItem { (caches / name).string(), caches.string(), 4096, 1, EnginePlanDecision::remove() };
    };
    const EnginePlan plan { "user-caches", "Application caches", EngineTarget::Access::user, false,
        std::chrono::system_clock::now(),
        { item("com.example.inner"), item("com.example.bound"), item("com.example.plain") } };
    const fs::path trashFiles = fs::path(freedesktopTrashFolder(home.string())) / "files";

    // Both ways of removing run over the same plan and the same mounts, so the second round also
    // shows that the first left them usable.
    for (const auto disposal : { EngineCleaner::Disposal::moveToTrash, EngineCleaner::Disposal::permanent }) {
        SCOPED_TRACE(disposal == EngineCleaner::Disposal::permanent ? "permanent" : "to the Trash");
        // The previous round removed this item, so it is written anew for each one.
        dir.writeFile("home/Library/Caches/com.example.plain/cache.bin", "plain");
        const EngineCleanReport report = EngineCleaner::execute(
            plan, EngineGuard(home.string()), disposal, [] { return false; }, {});

        ASSERT_EQ(report.outcomes.size(), 3U);
        // Outcomes are read in the order of the plan: inner, bound, plain.
        EXPECT_EQ(report.outcomes[0].error, mountedHere);
        EXPECT_EQ(report.outcomes[1].error, mountedHere);
        EXPECT_EQ(report.outcomes[2].error, std::nullopt);
        // Only the plain item's 4096 counts; the two refused items add nothing to the total.
        EXPECT_EQ(report.freedBytes(), 4096);
        expectOutsideUntouched();
        // The item holding a mount stays whole: its own file is not removed around the mount.
        EXPECT_EQ(readText(caches / "com.example.inner/own.bin"), "own");
        EXPECT_FALSE(isPresent(caches / "com.example.plain"));
        if (disposal == EngineCleaner::Disposal::moveToTrash) {
            // The exact list also proves that neither refused item reached the Trash.
            EXPECT_EQ(test::folderNames(trashFiles), std::vector<std::string> { "com.example.plain" });
        }
    }
}

} // namespace
} // namespace vexo
