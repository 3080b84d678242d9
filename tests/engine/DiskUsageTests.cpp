/*
 * Checks the measuring of disk usage on real files, links, pipes and sockets: which bytes and
 * files count, when the walk stops early, and which dates it reports. Expected sizes come from the
 * blocks allocated to the fixtures, since the file system decides how much space a file takes. The
 * caller owns the counters for visited files and unreadable folders and passes them by reference,
 * so they carry on from one call to the next, and some tests rely on that. The tests use
 * measureAll unless they need a step callback or an exact path string.
 */
#include "core/engine/clean/EngineScanner.h"

#include "support/ScannerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using EngineScanner::DiskUsage;
using EngineScanner::diskUsage;
using test::TempDir;
using Clock = std::chrono::system_clock;

// Running totals that diskUsage adds to and does not reset. A test that measures twice with the
// same object has to expect the sum.
struct Counters {
    std::int64_t visitedFiles = 0;
    std::int64_t unreadable = 0;
};

// Passes no step callback, so only the entry cap can cut this walk short. The default cap is far
// from what these small trees reach.
DiskUsage measureAll(const fs::path& path, bool reclaimableOnly, Counters& counters,
    std::int64_t maximumEntries = EngineScanner::maximumEntriesPerMeasurement)
{
    return diskUsage(path.string(), maximumEntries, counters.visitedFiles, counters.unreadable, reclaimableOnly);
}

TEST(DiskUsageTest, SizeRulesForHardLinksSparseAndOrdinaryFiles)
{
    TempDir temp;
    const fs::path plain = test::writeBytes(temp.path() / "tree/plain", 10000);
    const fs::path tiny = test::writeBytes(temp.path() / "tree/tiny", 1);
    // 20,000,000 bytes long but mostly a hole, so its length and its allocated space differ
    // widely.
    const fs::path sparse = test::writeSparse(temp.path() / "tree/sparse", 20'000'000);
    const fs::path linked = test::writeBytes(temp.path() / "tree/linked", 30000);
    // The second name lives outside the measured folder, so the walk meets the file once.
    fs::create_hard_link(linked, temp.path() / "other-name");

    // The linked file is left out because removing one of its two names would free nothing.
    const std::int64_t unshared
        = test::allocatedBytes(plain) + test::allocatedBytes(tiny) + test::allocatedBytes(sparse);
    // Conditions for the test to mean anything: if the hole were filled, or one byte took no more
    // than one byte, allocated and logical sizes could not be told apart.
    ASSERT_LT(test::allocatedBytes(sparse), 20'000'000) << "the file system filled the hole";
    ASSERT_GT(test::allocatedBytes(tiny), 1) << "allocated, not logical, size is the point";

    struct Case {
        bool reclaimableOnly;
        std::int64_t bytes;
    };
    // Only the bytes differ between the two rules. The linked file is still one of the 4 files
    // even when it contributes no reclaimable space.
    for (const Case& rule : { Case { true, unshared }, Case { false, unshared + test::allocatedBytes(linked) } }) {
        Counters counters;
        const DiskUsage usage = measureAll(temp.path() / "tree", rule.reclaimableOnly, counters);
        EXPECT_EQ(usage.bytes, rule.bytes) << "reclaimable " << rule.reclaimableOnly;
        EXPECT_EQ(usage.files, 4);
        EXPECT_EQ(counters.visitedFiles, 4);
        EXPECT_TRUE(usage.isDirectory);
        EXPECT_FALSE(usage.wasTruncated);
        EXPECT_FALSE(usage.containsSpecialFiles);
        EXPECT_EQ(counters.unreadable, 0);
    }

    // The same rules for a single file measured on its own.
    Counters counters;
    EXPECT_EQ(measureAll(linked, true, counters).bytes, 0);
    EXPECT_EQ(measureAll(linked, false, counters).bytes, test::allocatedBytes(linked));
    const DiskUsage single = measureAll(sparse, true, counters);
    EXPECT_EQ(single.bytes, test::allocatedBytes(sparse));
    EXPECT_EQ(single.files, 1);
    EXPECT_FALSE(single.isDirectory);
    EXPECT_EQ(counters.visitedFiles, 0) << "a single item leaves the counters alone";
}

TEST(DiskUsageTest, EntryCapExactlyReachedIsCompleteOneMoreIsTruncated)
{
    TempDir temp;
    // 3 folders with 9 files each and 3 top-level files: 33 entries.
    test::writeFileGrid(temp.path() / "tree", 3, 9);
    for (int file = 0; file < 3; ++file)
        temp.writeFile("tree/top" + std::to_string(file), "data");
    const fs::path tree = temp.path() / "tree";

    Counters complete;
    // 3 folders, 27 files in them and 3 files beside them make exactly 33, and reaching the cap
    // with nothing left over is not truncation.
    const DiskUsage atCap = measureAll(tree, false, complete, 33);
    EXPECT_FALSE(atCap.wasTruncated);
    EXPECT_EQ(atCap.files, 30);

    Counters cut;
    const DiskUsage overCap = measureAll(tree, false, cut, 32);
    EXPECT_TRUE(overCap.wasTruncated);
    // Together the two bounds leave only 29. The one entry lost must be a file, because a folder
    // is always met before its own nine files and so cannot come last.
    EXPECT_LT(overCap.files, 30);
    EXPECT_GE(overCap.files, 29);

    int steps = 0;
    Counters stepped;
    // The callback agrees four times and refuses at the fifth call. A count above 5 would mean the
    // walk went on asking after the refusal.
    const DiskUsage stopped = diskUsage(
        tree.string(), 1000, stepped.visitedFiles, stepped.unreadable, false, [&steps] { return ++steps < 5; });
    EXPECT_TRUE(stopped.wasTruncated);
    EXPECT_EQ(steps, 5) << "the walk stops at the first step that says no";

    steps = 0;
    measureAll(tree, false, stepped);
    // A callback that always agrees counts the entries: 33, with no extra call for the top folder
    // or for the end of the walk.
    diskUsage(tree.string(), 1000, stepped.visitedFiles, stepped.unreadable, false, [&steps] {
        ++steps;
        return true;
    });
    EXPECT_EQ(steps, 33) << "one step per entry";
}

TEST(DiskUsageTest, AnEntryPastTheCapOrTheStopIsNotCountedAsUnreadable)
{
    // The other names vanish after the folder was listed, so reading any of
    // them would fail; the walk must stop before it gets that far.
    for (const bool stopByStep : { false, true }) {
        // A fresh tree for each round, as the first round deletes its files.
        TempDir temp;
        std::vector<fs::path> files;
        for (int index = 0; index < 4; ++index)
            files.push_back(temp.writeFile("tree/f" + std::to_string(index), "x"));
        int steps = 0;
        Counters counters;
        // Two ways to stop after one entry: a cap of 1, or a cap of 1000 with a callback that
        // refuses its second call. In both the first call deletes the four files, so the check for
        // the cap or the stop has to come before the next entry is read.
        const DiskUsage usage = diskUsage((temp.path() / "tree").string(), stopByStep ? 1000 : 1,
            counters.visitedFiles, counters.unreadable, true, [&] {
                if (++steps == 1) {
                    for (const fs::path& file : files)
                        fs::remove(file);
                }
                return steps == 1;
            });
        EXPECT_TRUE(usage.wasTruncated) << stopByStep;
        EXPECT_EQ(counters.unreadable, 0) << stopByStep;
    }
}

TEST(DiskUsageTest, SpecialFilesAreNotedInsideAndAsTheItem)
{
    TempDir temp;
    temp.writeFile("with-pipe/file", "x");
    // The pipe lies one folder further down, so the finding has to make its way up from a
    // subfolder.
    test::makeFifo(temp.path() / "with-pipe/deep/pipe");
    temp.writeFile("with-socket/file", "x");
    test::makeSocketFile(temp.path() / "with-socket/s");
    temp.writeFile("plain/file", "x");
    // Following this link would reach a character device and set the flag.
    fs::create_symlink("/dev/null", temp.path() / "plain/link-to-device");
    test::makeFifo(temp.path() / "lonely-pipe");

    Counters counters;
    EXPECT_TRUE(measureAll(temp.path() / "with-pipe", true, counters).containsSpecialFiles);
    EXPECT_TRUE(measureAll(temp.path() / "with-socket", true, counters).containsSpecialFiles);
    EXPECT_FALSE(measureAll(temp.path() / "plain", true, counters).containsSpecialFiles) << "a link is not followed";

    // A pipe measured as the item itself is flagged too, and counts as one file.
    const DiskUsage pipe = measureAll(temp.path() / "lonely-pipe", true, counters);
    EXPECT_TRUE(pipe.containsSpecialFiles);
    EXPECT_FALSE(pipe.isDirectory);
    EXPECT_EQ(pipe.files, 1);
}

TEST(DiskUsageTest, LinksMissingItemsAndUnreadableFolders)
{
    TempDir temp;
    test::writeBytes(temp.path() / "big/data", 100000);
    temp.writeFile("tree/file", "x");
    // Following either link would add the 100,000 bytes of big, which the size checks below would
    // show.
    fs::create_directory_symlink(temp.path() / "big", temp.path() / "tree/link-to-big");
    fs::create_directory_symlink(temp.path() / "big", temp.path() / "link-item");

    Counters counters;
    counters.visitedFiles = 7; // counters only ever grow from what the caller had
    const DiskUsage tree = measureAll(temp.path() / "tree", false, counters);
    EXPECT_EQ(tree.files, 1);
    // Inside a folder, a link adds the space it occupies itself but is not counted as a file. That
    // gives one file here and moves the counter from 7 to 8.
    EXPECT_EQ(tree.bytes,
        test::allocatedBytes(temp.path() / "tree/file") + test::allocatedBytes(temp.path() / "tree/link-to-big"));
    EXPECT_EQ(counters.visitedFiles, 8);

    const DiskUsage link = measureAll(temp.path() / "link-item", false, counters);
    EXPECT_FALSE(link.isDirectory) << "a link to a folder is measured as the link itself";
    // As the measured item, in contrast to a link inside a folder, the link does count as one
    // file.
    EXPECT_EQ(link.files, 1);
    EXPECT_EQ(link.bytes, test::allocatedBytes(temp.path() / "link-item"));
    EXPECT_FALSE(link.containsSpecialFiles);
    // Calls diskUsage directly because the slash has to be in the string. With a trailing slash,
    // path lookup resolves the link even for lstat, so the slash must be dealt with before the
    // item is read.
    const DiskUsage linkWithSlash = diskUsage((temp.path() / "link-item").string() + "/",
        EngineScanner::maximumEntriesPerMeasurement, counters.visitedFiles, counters.unreadable, false);
    EXPECT_EQ(linkWithSlash, link) << "a trailing slash must not lead through the link";

    const DiskUsage missing = measureAll(temp.path() / "missing", false, counters);
    // A missing item gives zero bytes, no dates and no flags, yet still counts as one file.
    EXPECT_EQ(missing, (DiskUsage { 0, 1, false, std::nullopt, std::nullopt, false, false }));
    EXPECT_EQ(counters.visitedFiles, 8);
    EXPECT_EQ(counters.unreadable, 0) << "an item that cannot be read is not counted as unreadable";
}

TEST(DiskUsageTest, UnreadableFolderIsCountedAndTheRestMeasured)
{
    // Permission bits do not keep root out, so the locked folders below would be read.
    if (test::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    TempDir temp;
    const fs::path readable = test::writeBytes(temp.path() / "tree/open/data", 5000);
    temp.writeFile("tree/locked/inside", "x");
    temp.writeFile("locked-item/inside", "x");
    // Locking comes last, since nothing could be created inside the folders afterwards.
    fs::permissions(temp.path() / "tree/locked", fs::perms::none);
    fs::permissions(temp.path() / "locked-item", fs::perms::none);

    Counters counters;
    const DiskUsage usage = measureAll(temp.path() / "tree", true, counters);
    EXPECT_EQ(counters.unreadable, 1);
    EXPECT_EQ(usage.files, 1);
    EXPECT_EQ(usage.bytes, test::allocatedBytes(readable));

    // The same counters are used again, so the second locked folder raises the count from 1 to 2.
    // Only its listing is denied: type and date come from the folder's own status, which its
    // readable parent still gives, hence a date with 0 files.
    const DiskUsage item = measureAll(temp.path() / "locked-item", true, counters);
    EXPECT_EQ(counters.unreadable, 2);
    EXPECT_TRUE(item.isDirectory);
    EXPECT_EQ(item.files, 0);
    EXPECT_TRUE(item.modifiedAt.has_value());
}

TEST(DiskUsageTest, LastUsedTakesFileAccessButOnlyFolderModification)
{
    TempDir temp;
    // Taken once, so the times set and the times expected derive from the same instant.
    const auto now = Clock::now();
    const auto days = [now](int count) { return now - std::chrono::hours(24 * count); };
    const fs::path file = temp.writeFile("tree/sub/file", "x");
    const fs::path sub = temp.path() / "tree/sub";
    const fs::path tree = temp.path() / "tree";

    // The arguments are access first, then modification. The candidates are 5 and 9 days for the
    // file, 20 for sub and 30 for tree, so the latest use is 5 days ago. Times are set after the
    // file is created, because creating an entry renews its folder's modification time.
    test::setTimes(file, days(5), days(9));
    test::setTimes(sub, days(1), days(20)); // a folder's recent access says nothing
    test::setTimes(tree, days(2), days(30));
    Counters counters;
    DiskUsage usage = measureAll(tree, true, counters);
    ASSERT_TRUE(usage.lastUsedAt.has_value());
    // Compared in whole seconds, so fractions of a second play no part.
    EXPECT_EQ(
        std::chrono::floor<std::chrono::seconds>(*usage.lastUsedAt), std::chrono::floor<std::chrono::seconds>(days(5)));
    // The modification date is that of the measured folder itself, not the newest one inside it.
    ASSERT_TRUE(usage.modifiedAt.has_value());
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*usage.modifiedAt),
        std::chrono::floor<std::chrono::seconds>(days(30)));

    // Now the file offers 50 and 40 days, sub 35 and tree 30. The top folder's own modification
    // wins, while the one-day-old folder accesses are again ignored.
    test::setTimes(file, days(50), days(40));
    test::setTimes(sub, days(1), days(35));
    test::setTimes(tree, days(1), days(30));
    usage = measureAll(tree, true, counters);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*usage.lastUsedAt),
        std::chrono::floor<std::chrono::seconds>(days(30)));

    // A file measured on its own: the later of its two dates.
    test::setTimes(file, days(3), days(40));
    usage = measureAll(file, true, counters);
    EXPECT_EQ(
        std::chrono::floor<std::chrono::seconds>(*usage.lastUsedAt), std::chrono::floor<std::chrono::seconds>(days(3)));
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*usage.modifiedAt),
        std::chrono::floor<std::chrono::seconds>(days(40)));
}

} // namespace
} // namespace vexo
