#include "core/engine/clean/EngineScanner.h"

#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/CancellationFlag.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using EngineScanner::MeasureSettings;
using EngineScanner::SeparatelyCleanedRoot;
using test::ageTree;
using test::daysAgo;
using test::TempDir;
using Clock = std::chrono::system_clock;

const std::string inUse = "In use by a running program.";
const std::string privacy
    = "Protected by macOS privacy settings. Reading it would make macOS ask you for permission, so it is left alone.";
const std::string stalled = "Stopped responding while being measured, so it was left alone.";
const std::string tooLarge = "Too large to check whether it is still in use.";
const std::string tooLargeToCheck = "Too large to check completely; left alone.";

class EngineScannerTest : public ::testing::Test {
protected:
    EngineScannerTest()
        : home(temp.makeDir("home").string())
        , guard(home)
    {
    }

    static EngineTarget target(std::vector<std::string> homePaths, std::optional<double> minimumAge = std::nullopt)
    {
        EngineTarget made;
        made.id = "test-target";
        made.name = "Test target";
        made.access = EngineTarget::Access::user;
        made.homePaths = std::move(homePaths);
        made.minimumAge = minimumAge;
        return made;
    }

    EngineScanResult scan(const EngineTarget& what, std::vector<SeparatelyCleanedRoot> separatelyCleaned = {},
        const std::function<bool()>& isCancelled = {}, const MeasureSettings& settings = {},
        const std::function<void(const std::string&, std::int64_t)>& onProgress = {})
    {
        return EngineScanner::scan(
            what, guard, home, std::move(separatelyCleaned), true, Clock::now(), isCancelled, onProgress, settings);
    }

    std::map<std::string, std::string> reasonsByPath(const EngineScanResult& result) const
    {
        std::map<std::string, std::string> reasons;
        for (const auto& skip : result.skips)
            reasons[skip.path] = skip.reason;
        return reasons;
    }

    static std::vector<std::string> itemPaths(const EngineScanResult& result)
    {
        std::vector<std::string> paths;
        for (const auto& item : result.items)
            paths.push_back(item.url);
        return paths;
    }

    TempDir temp;
    std::string home;
    EngineGuard guard;
};

TEST_F(EngineScannerTest, MissingRootsGiveAnEmptyResult)
{
    temp.writeFile("home/Library/NotAFolder", "x");
    const auto result = scan(target({ "Library/Nothing here", "Library/NotAFolder" }));
    EXPECT_EQ(result.targetID, "test-target");
    EXPECT_EQ(result.targetName, "Test target");
    EXPECT_EQ(result.access, EngineTarget::Access::user);
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(result.skips.empty());
    EXPECT_FALSE(result.wasCancelled);
    EXPECT_EQ(result.visitedFileCount, 0);
    EXPECT_EQ(result.unreadableCount, 0);
}

TEST_F(EngineScannerTest, ChildChecksApplyInOrderWithTheirTexts)
{
    const std::string root = home + "/Library/Logs";
    // Each of these holds a socket too: an earlier check must win over "in use".
    test::makeSocketFile(root + "/VexoCleaner/s");
    test::makeSocketFile(root + "/elsewhere/s");
    fs::create_directory_symlink(root + "/elsewhere", root + "/link");
    test::makeSocketFile(root + "/COM.Apple.Photos.Library/s");
    test::makeSocketFile(root + "/holder/inner/s");
    test::makeSocketFile(root + "/Exact/s");
    test::makeSocketFile(root + "/in-use/deep/s");
    // Used an hour ago, and the target wants three days of rest: too recent.
    temp.writeFile("home/Library/Logs/recent/log.txt", "x");
    // Only begins like another target's root: measured.
    temp.writeFile("home/Library/Logs/holderling/log.txt", "x");
    temp.writeFile("home/Library/Logs/old/log.txt", "x");
    ageTree(root + "/old", daysAgo(4), daysAgo(4));
    ageTree(root + "/holderling", daysAgo(5), daysAgo(5));

    const std::vector<SeparatelyCleanedRoot> others = {
        { root + "/holder/inner", "Inner target" },
        { home + "/library/logs/exact", "Exact target" }, // letter case is ignored
    };
    const auto result
        = EngineScanner::scan(target({ "Library/Logs" }, 259200), guard, home, others, true, Clock::now(), {}, {});

    const auto refusal = [this, &root](const std::string& name) {
        return guard.decide(root + "/" + name, root).reason().value_or("allowed");
    };
    const std::map<std::string, std::string> expected = {
        { root + "/VexoCleaner", refusal("VexoCleaner") },
        { root + "/link", refusal("link") },
        { root + "/COM.Apple.Photos.Library", privacy },
        { root + "/holder", "Handled by its own item, “Inner target”." },
        { root + "/Exact", "Handled by its own item, “Exact target”." },
        { root + "/elsewhere", inUse },
        { root + "/in-use", inUse },
        { root + "/recent", "Used in the last 3 day(s), so it may still be needed." },
    };
    EXPECT_EQ(reasonsByPath(result), expected);
    EXPECT_NE(refusal("VexoCleaner"), "allowed");
    EXPECT_NE(refusal("link"), "allowed");
    EXPECT_NE(refusal("VexoCleaner"), refusal("link"));

    auto items = itemPaths(result);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string> { root + "/holderling", root + "/old" }));
    for (const auto& item : result.items)
        EXPECT_EQ(item.rootPath, root);
    EXPECT_FALSE(result.wasCancelled);
}

TEST_F(EngineScannerTest, FullDiskAccessSkipsTheTargetUnlessGranted)
{
    temp.writeFile("home/Library/Mail Downloads/a.pdf", "pdf");
    EngineTarget needsAccess = target({ "Library/Mail Downloads", "Library/Other" });
    needsAccess.needsFullDiskAccess = true;
    EngineTarget absoluteOnly = target({});
    absoluteOnly.needsFullDiskAccess = true;
    absoluteOnly.absolutePaths = { "/nonexistent-vexo-root" };
    const std::string text = "Needs Full Disk Access, so it was not looked at. Turn it on in System Settings → Privacy "
                             "& Security to include these caches.";

    struct Case {
        const EngineTarget& target;
        bool canReadAppData;
        std::vector<EngineScanSkip> skips;
        std::size_t items;
    };
    const Case cases[] = {
        { needsAccess, false, { { "~/Library/Mail Downloads", text } }, 0 },
        { absoluteOnly, false, { { "Test target", text } }, 0 },
        { needsAccess, true, {}, 1 },
    };
    for (const Case& one : cases) {
        const auto result = EngineScanner::scan(
            one.target, guard, home, std::vector<SeparatelyCleanedRoot> {}, one.canReadAppData, Clock::now(), {}, {});
        EXPECT_EQ(result.skips, one.skips);
        EXPECT_EQ(result.items.size(), one.items);
        EXPECT_FALSE(result.wasCancelled);
        EXPECT_EQ(result.visitedFileCount, 0) << "a child that is a file adds nothing";
    }
}

TEST_F(EngineScannerTest, OnlyTheFirst2000ChildrenInListingOrderAreConsidered)
{
    const fs::path root = temp.makeDir("home/Library/Caches/Many");
    // Mostly links, which the guard turns down at once, so the test stays quick;
    // a few files among them become items.
    for (int index = 0; index < 2480; ++index)
        fs::create_symlink("nowhere", root / ("link" + std::to_string(index)));
    for (int index = 0; index < 20; ++index)
        temp.writeFile("home/Library/Caches/Many/file" + std::to_string(index));

    std::vector<std::string> listingOrder;
    for (const auto& entry : fs::directory_iterator(root))
        listingOrder.push_back(entry.path().string());
    listingOrder.resize(2000);

    const auto result = scan(target({ "Library/Caches/Many" }));
    EXPECT_FALSE(result.items.empty());
    std::vector<std::string> considered = itemPaths(result);
    for (const auto& skip : result.skips)
        considered.push_back(skip.path);
    std::sort(considered.begin(), considered.end());
    std::sort(listingOrder.begin(), listingOrder.end());
    EXPECT_EQ(considered, listingOrder);
}

TEST_F(EngineScannerTest, ItemsAreSortedBySizeAndEqualSizesKeepListingOrder)
{
    const fs::path root = temp.makeDir("home/Library/Caches/Sizes");
    test::writeBytes(root / "small", 4096);
    test::writeBytes(root / "big", 40960);
    test::writeBytes(root / "tie-a", 8192);
    test::writeBytes(root / "tie-b", 8192);
    test::writeBytes(root / "folder/one", 12288);
    test::writeBytes(root / "folder/two", 12288);

    std::vector<std::string> ties;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().starts_with("tie-"))
            ties.push_back(entry.path().string());

    std::vector<std::pair<std::string, std::int64_t>> progress;
    const auto result = scan(target({ "Library/Caches/Sizes" }), {}, {}, {},
        [&progress](const std::string& name, std::int64_t bytes) { progress.emplace_back(name, bytes); });
    const std::string prefix = root.string() + "/";
    EXPECT_EQ(itemPaths(result),
        (std::vector<std::string> { prefix + "big", prefix + "folder", ties[0], ties[1], prefix + "small" }));
    ASSERT_EQ(result.items.size(), 5u);
    EXPECT_EQ(result.items[1].byteCount, test::allocatedBytes(root / "folder/one") * 2);
    EXPECT_EQ(result.items[1].fileCount, 2);
    EXPECT_TRUE(result.items[1].isDirectory);
    EXPECT_FALSE(result.items[0].isDirectory);
    EXPECT_EQ(result.visitedFileCount, 2) << "a child that is a file adds nothing";
    EXPECT_EQ(progress.size(), 5u);
    EXPECT_TRUE(std::count(progress.begin(), progress.end(),
        std::pair<std::string, std::int64_t>("big", test::allocatedBytes(root / "big"))));
}

TEST_F(EngineScannerTest, MinimumAgeUsesFileAccessButOnlyFolderModification)
{
    const fs::path root = temp.makeDir("home/tmp-like");
    struct Case {
        std::string name;
        double minimumAgeDays;
        double fileAccessedDays, fileModifiedDays;
        double folderAccessedDays, folderModifiedDays;
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases = {
        { "two-days", 3, 2, 2, 2, 2, "Used in the last 3 day(s), so it may still be needed." },
        { "four-days", 3, 4, 4, 4, 4, std::nullopt },
        // Listing a folder moves its access time; that must not make it look used.
        { "folder-read-today", 3, 4, 4, 0, 4, std::nullopt },
        { "file-read-yesterday", 3, 1, 10, 10, 10, "Used in the last 3 day(s), so it may still be needed." },
        { "half-day-rounds-up", 1.5, 1, 1, 1, 1, "Used in the last 2 day(s), so it may still be needed." },
        { "two-and-a-half", 2.5, 1, 1, 1, 1, "Used in the last 3 day(s), so it may still be needed." },
    };
    for (const Case& one : cases) {
        const fs::path folder = root / one.name;
        const fs::path file = test::writeBytes(folder / "data", 100);
        test::setTimes(file, daysAgo(one.fileAccessedDays), daysAgo(one.fileModifiedDays));
        test::setTimes(folder, daysAgo(one.folderAccessedDays), daysAgo(one.folderModifiedDays));

        const EngineTarget aged = target({ "tmp-like/" + one.name }, one.minimumAgeDays * 86400);
        // Twice: the first scan must not make the second think the data was used.
        for (int round = 0; round < 2; ++round) {
            const auto result = scan(aged);
            if (one.reason) {
                ASSERT_EQ(result.skips.size(), 1u) << one.name;
                EXPECT_EQ(result.skips[0], (EngineScanSkip { folder.string() + "/data", *one.reason })) << one.name;
                EXPECT_TRUE(result.items.empty()) << one.name;
            } else {
                EXPECT_TRUE(result.skips.empty()) << one.name;
                EXPECT_EQ(result.items.size(), 1u) << one.name;
            }
        }
    }

    // A child whose walk was cut short cannot show it is old enough.
    test::writeBytes(root / "big/sub/a", 10);
    test::writeBytes(root / "big/sub/b", 10);
    ageTree(root / "big", daysAgo(30), daysAgo(30));
    MeasureSettings smallCap;
    smallCap.maximumEntries = 2;
    auto result = scan(target({ "tmp-like" }, 86400), {}, {}, smallCap);
    EXPECT_EQ(reasonsByPath(result)[root.string() + "/big"], tooLarge);
    result = scan(target({ "tmp-like" }), {}, {}, smallCap);
    EXPECT_EQ(reasonsByPath(result)[root.string() + "/big"], tooLargeToCheck)
        << "no minimum age, no age check; still never removed whole";
}

TEST_F(EngineScannerTest, AFolderWhoseWalkStoppedAtTheCapIsLeftAloneOutsideTheTrash)
{
    // What lies beyond the cap (a kept file, a model) was never seen.
    MeasureSettings smallCap;
    smallCap.maximumEntries = 3;
    const fs::path root = temp.makeDir("home/Work/capped");
    for (const char* name : { "a", "b", "c", "d" })
        test::writeBytes(root / "over" / name, 10);
    test::writeBytes(root / "at/a", 10);
    test::writeBytes(root / "at/sub/b", 10);
    test::writeBytes(root / "file", 10);
    auto result = scan(target({ "Work/capped" }), {}, {}, smallCap);
    EXPECT_EQ(
        reasonsByPath(result), (std::map<std::string, std::string> { { (root / "over").string(), tooLargeToCheck } }));
    auto items = itemPaths(result);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string> { (root / "at").string(), (root / "file").string() }));

    // The Trash keeps nothing of the kind: a trashed folder goes whole.
    const auto& targets = EngineCatalog::userTargets();
    const auto trash
        = std::find_if(targets.begin(), targets.end(), [](const EngineTarget& one) { return one.id == "trash"; });
    ASSERT_NE(trash, targets.end());
    const fs::path trashed = temp.makeDir("home/.local/share/Trash/files/old-project");
    for (const char* name : { "a", "b", "c", "d" })
        test::writeBytes(trashed / name, 10);
    result = scan(*trash, {}, {}, smallCap);
    EXPECT_EQ(itemPaths(result), (std::vector<std::string> { trashed.string() }));
    EXPECT_TRUE(result.skips.empty());
}

TEST_F(EngineScannerTest, NestedRootsOfOneTargetAreCountedOnce)
{
    const auto& targets = EngineCatalog::userTargets();
    const auto homebrew = std::find_if(
        targets.begin(), targets.end(), [](const EngineTarget& one) { return one.id == "homebrew-cache"; });
    ASSERT_NE(homebrew, targets.end());
    const fs::path caches = temp.makeDir("home/Library/Caches/Homebrew");
    test::writeBytes(caches / "downloads/bottle.tar.gz", 50000);
    test::writeBytes(caches / "api/formula.json", 8000);

    const auto result = scan(*homebrew);
    const std::string top = caches.string();
    auto items = itemPaths(result);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string> { top + "/api", top + "/downloads/bottle.tar.gz" }));
    EXPECT_EQ(result.skips,
        (std::vector<EngineScanSkip> { { top + "/downloads", "Handled by its own item, “Homebrew downloads”." } }));
    std::int64_t total = 0;
    for (const auto& item : result.items)
        total += item.byteCount;
    EXPECT_EQ(total,
        test::allocatedBytes(caches / "downloads/bottle.tar.gz") + test::allocatedBytes(caches / "api/formula.json"));
}

TEST_F(EngineScannerTest, DefaultListLeavesOtherTargetsRootsAlone)
{
    const auto& targets = EngineCatalog::userTargets();
    const auto caches
        = std::find_if(targets.begin(), targets.end(), [](const EngineTarget& one) { return one.id == "user-caches"; });
    ASSERT_NE(caches, targets.end());
    const fs::path root = temp.makeDir("home/Library/Caches");
    temp.writeFile("home/Library/Caches/Homebrew/downloads/x.tar", "x");
    temp.writeFile("home/Library/Caches/Homebrewery/cache.db", "x");
    temp.writeFile("home/Library/Caches/COM.APPLE.PHOTOS.Thumbnails/t", "x");
    temp.writeFile("home/Library/Caches/org.example.App/c", "x");

    const auto list = EngineScanner::defaultSeparatelyCleaned(*caches, home);
    EXPECT_TRUE(std::none_of(
        list.begin(), list.end(), [](const SeparatelyCleanedRoot& pair) { return pair.name == "Application caches"; }));

    const auto result = EngineScanner::scan(*caches, guard, home, std::nullopt, true, Clock::now(), {}, {});
    const auto reasons = reasonsByPath(result);
    EXPECT_EQ(reasons.at(root.string() + "/Homebrew"), "Handled by its own item, “Homebrew downloads”.");
    EXPECT_EQ(reasons.at(root.string() + "/COM.APPLE.PHOTOS.Thumbnails"), privacy);
    auto items = itemPaths(result);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string> { root.string() + "/Homebrewery", root.string() + "/org.example.App" }));
}

TEST_F(EngineScannerTest, MeasuringSeveralChildrenAtOnceGivesTheSameResultInTheSameOrder)
{
    const fs::path root = fs::path(home) / "Library/Caches/Mixed";
    for (int index = 0; index < 40; ++index) {
        const std::string name = "child" + std::to_string(index);
        if (index % 7 == 3)
            test::makeFifo(root / name);
        else if (index % 5 == 0)
            test::writeFileGrid(root / name, 3, index % 4 + 1);
        else
            test::writeBytes(root / name, static_cast<std::size_t>(100 * index));
    }
    fs::create_directory_symlink(root / "child1", root / "link");
    fs::create_directories(root / "com.apple.Photos");

    struct Run {
        EngineScanResult result;
        std::vector<std::string> progress;
    };
    const auto run = [&](int width) {
        Run made;
        MeasureSettings settings;
        settings.parallelMeasurements = width;
        made.result = scan(target({ "Library/Caches/Mixed" }), { { (root / "child10").string(), "Other" } }, {},
            settings, [&made](const std::string& name, std::int64_t bytes) {
                made.progress.push_back(name + " " + std::to_string(bytes));
            });
        return made;
    };
    const Run one = run(1);
    ASSERT_EQ(one.result.skips.size(), 8u);
    for (const int width : { 3, 8 }) {
        const Run several = run(width);
        EXPECT_EQ(several.result.items, one.result.items) << width;
        EXPECT_EQ(several.result.skips, one.result.skips) << width;
        EXPECT_EQ(several.progress, one.progress) << width;
        EXPECT_EQ(several.result.visitedFileCount, one.result.visitedFileCount) << width;
    }
}

TEST_F(EngineScannerTest, StopIsNoticedDuringALongMeasurement)
{
    for (int index = 0; index < 50; ++index)
        temp.writeFile("home/Library/Caches/Slow/big/f" + std::to_string(index), "x");
    temp.writeFile("home/Library/Caches/Slow/other/f", "x");

    // Each step of the walk takes 50 ms: measuring "big" in full would take 2.5 s.
    auto steps = std::make_shared<std::atomic<int>>(0);
    MeasureSettings slow;
    slow.beforeStep = [steps] {
        steps->fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    CancellationFlag flag;
    std::thread stopper([&flag, steps] {
        while (steps->load() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        flag.cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const auto result = scan(
        target({ "Library/Caches/Slow" }), {}, [&flag] { return flag.isCancelled(); }, slow);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    stopper.join();

    EXPECT_TRUE(result.wasCancelled);
    EXPECT_TRUE(result.skips.empty()) << "a stopped measurement leaves no skip";
    EXPECT_LT(result.items.size(), 2u);
    EXPECT_LT(steps->load(), 20) << "the walk was abandoned, not finished";
    EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
}

TEST_F(EngineScannerTest, AStalledChildIsAbandonedAndTheScanGoesOn)
{
    test::writeBytes(fs::path(home) / "Library/Caches/Stall/stuck/data", 100);
    test::writeBytes(fs::path(home) / "Library/Caches/Stall/fine.bin", 100);

    // The first step hangs until the scan has returned, far beyond the
    // (shortened) stall limit; the limit itself leaves room for a loaded
    // machine to measure the other child.
    auto hung = std::make_shared<std::atomic<bool>>(false);
    auto released = std::make_shared<std::atomic<bool>>(false);
    auto stepReturned = std::make_shared<std::atomic<bool>>(false);
    MeasureSettings settings;
    settings.slice = std::chrono::milliseconds(20);
    settings.stallLimit = std::chrono::milliseconds(1000);
    // One at a time, so the first step taken is the first child's.
    settings.parallelMeasurements = 1;
    settings.beforeStep = [hung, released, stepReturned] {
        if (hung->exchange(true))
            return;
        for (int i = 0; i < 2000 && !released->load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stepReturned->store(true);
    };
    const auto result = scan(target({ "Library/Caches/Stall" }), {}, {}, settings);
    released->store(true);

    const std::string root = home + "/Library/Caches/Stall";
    EXPECT_EQ(result.skips, (std::vector<EngineScanSkip> { { root + "/stuck", stalled } }));
    EXPECT_EQ(itemPaths(result), (std::vector<std::string> { root + "/fine.bin" }));
    EXPECT_FALSE(result.wasCancelled);
    // Let the abandoned thread finish its step before the fixture goes away.
    while (!stepReturned->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST_F(EngineScannerTest, UnreadableRootAndUnreadableEntriesAreCounted)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    temp.writeFile("home/Library/Caches/Locked/a", "x");
    temp.writeFile("home/Library/Caches/Partial/child/open/a", "x");
    temp.writeFile("home/Library/Caches/Partial/child/closed/a", "x");
    fs::permissions(fs::path(home) / "Library/Caches/Locked", fs::perms::none);
    fs::permissions(fs::path(home) / "Library/Caches/Partial/child/closed", fs::perms::none);

    const auto result = scan(target({ "Library/Caches/Locked", "Library/Caches/Partial" }));
    EXPECT_EQ(result.skips,
        (std::vector<EngineScanSkip> {
            { home + "/Library/Caches/Locked", "Not readable by this process (Full Disk Access may be required)." } }));
    EXPECT_EQ(result.unreadableCount, 2);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].fileCount, 1);
}

TEST_F(EngineScannerTest, ScanningChangesNothingOnDisk)
{
    temp.writeFile("home/Library/Caches/Look/a/b/file", "data");
    temp.writeFile("home/Library/Caches/Look/c", "data");
    test::makeFifo(fs::path(home) / "Library/Caches/Look/a/pipe");
    const fs::path top = fs::path(home) / "Library";

    // The paths are named, not listed: listing a folder here would itself move its access time.
    const std::vector<std::string> paths = { "", "/Caches", "/Caches/Look", "/Caches/Look/a", "/Caches/Look/a/b",
        "/Caches/Look/a/b/file", "/Caches/Look/a/pipe", "/Caches/Look/c" };
    // Old access times, which reading a folder would move (even with relatime).
    for (const std::string& relative : paths)
        test::setTimes(top.string() + relative, daysAgo(10), daysAgo(20));
    const auto snapshot = [&top, &paths] {
        std::map<std::string, std::tuple<long, long, long, long, long, long>> times;
        for (const std::string& relative : paths) {
            const struct stat status = test::statOf(top.string() + relative);
            times[relative] = { status.st_atim.tv_sec, status.st_atim.tv_nsec, status.st_mtim.tv_sec,
                status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec };
        }
        return times;
    };
    const auto before = snapshot();
    const auto result = scan(target({ "Library/Caches/Look" }, 86400));
    EXPECT_EQ(result.items.size() + result.skips.size(), 2u);
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vexo
