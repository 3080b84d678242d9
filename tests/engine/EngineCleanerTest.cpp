/*
 * Runs EngineCleaner::execute on real files in a temporary home and checks what goes, what stays
 * and what the report says. The fixture builds plans by hand, passes them to the cleaner with a
 * guard for that home and gathers the progress calls, so outcomes, progress and disk can be
 * compared after a run. The planned sizes are made up and differ from the few bytes written, which
 * shows that the report's numbers come from the plan. Trash tests either make a real move or pass
 * in a recycler that imitates failure.
 */
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/platform/LiteralFolder.h"
#include "core/platform/TrashLocation.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <future>
#include <tuple>
#include <utility>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::readText;

using test::isPresent;
using test::TempDir;
using Progress = std::tuple<std::string, std::int64_t, std::int64_t>;

// The report is compared with these texts word for word, so a new wording in the cleaner must be
// copied here.
const std::string disappeared = "Disappeared before it could be removed.";
const std::string notPermitted = "Not permitted to remove this. It may need administrator rights.";
const std::string inUse = "Still in use by another process.";
const std::string symbolicLinkRefusal = "Symbolic link; following it could delete something else.";

// A fake home with a cache root; plans are made of its children.
class EngineCleanerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir has to stay first: home and
    // root are folders made inside it, and guard is built from home. For the same reason dir is
    // destroyed last.
    EngineCleanerTest()
        : home(dir.makeDir("home").string())
        , root(dir.makeDir("home/Library/Caches").string())
        , guard(home)
    {
    }

    // Nothing is created on disk here. A test that wants the item to exist writes the file itself,
    // and one that names a missing file gets an item that has vanished since planning.
    EnginePlanItem item(const std::string& name, std::int64_t bytes, std::int64_t files,
        EnginePlanDecision decision = EnginePlanDecision::remove()) const
    {
        return { root + "/" + name, root, bytes, files, std::move(decision) };
    }

    EnginePlan plan(std::vector<EnginePlanItem> items, bool isDryRun = false) const
    {
        return { "user-caches", "User caches", EngineTarget::Access::user, isDryRun,
            std::chrono::system_clock::now(), std::move(items) };
    }

    // The callback appends to progress and nothing clears it, so a second run in the same test
    // adds to the entries of the first. With the empty default recycler the cleaner uses its own
    // way to the Trash, which the round-trip test depends on.
    EngineCleanReport run(const EnginePlan& plan, EngineCleaner::Disposal disposal = EngineCleaner::Disposal::permanent,
        std::function<bool()> isCancelled = [] { return false; }, const EngineCleaner::Recycler& recycler = {})
    {
        return EngineCleaner::execute(
            plan, guard, disposal, isCancelled,
            [this](const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total) {
                progress.emplace_back(outcome.url, number, total);
            },
            recycler);
    }

    TempDir dir;
    std::string home;
    std::string root;
    EngineGuard guard;
    // Each entry holds the item's path, its number counted from 1, and the total. The total covers
    // only items marked for removal, not skipped ones.
    std::vector<Progress> progress;
};

TEST_F(EngineCleanerTest, ItemReplacedByALinkAfterPlanningIsRefusedAndKeepsItsNumbers)
{
    dir.writeFile("home/Library/Caches/a/one.bin", "1");
    dir.writeFile("home/Library/Caches/b/two.bin", "2");
    dir.writeFile("home/Library/Caches/c", "3");
    dir.writeFile("elsewhere/precious.txt", "keep");
    // The skipped item stands second on purpose: if it were counted, b would be reported as 3 of 4
    // and not as 2 of 3.
    const EnginePlan planned = plan({ item("a", 100, 1), item("skipped", 999, 9, EnginePlanDecision::skip("Too new")),
        item("b", 200, 2), item("c", 300, 3) });

    // After the scan, b becomes a link to a folder elsewhere.
    fs::remove_all(fs::path(root) / "b");
    fs::create_directory_symlink(dir.path() / "elsewhere", fs::path(root) / "b");

    const EngineCleanReport report = run(planned);

    const std::vector<EngineRemovalOutcome> expected {
        { root + "/a", 100, 1, std::nullopt },
        { root + "/b", 200, 2, symbolicLinkRefusal },
        { root + "/c", 300, 3, std::nullopt },
    };
    EXPECT_EQ(report.outcomes, expected);
    EXPECT_EQ(progress,
        (std::vector<Progress> { { root + "/a", 1, 3 }, { root + "/b", 2, 3 }, { root + "/c", 3, 3 } }));
    // Only a and c count: 100 + 300 bytes and 1 + 3 files. The refused b still shows its planned
    // 200 and 2 in its outcome, so the sums must leave out outcomes that carry an error.
    EXPECT_EQ(report.freedBytes(), 400);
    EXPECT_EQ(report.removedFileCount(), 4);
    EXPECT_EQ(report.failed(), std::vector<EngineRemovalOutcome> { expected[1] });
    EXPECT_EQ(report.removed(), (std::vector<EngineRemovalOutcome> { expected[0], expected[2] }));
    EXPECT_FALSE(report.wasCancelled);
    EXPECT_FALSE(report.isDryRun);
    EXPECT_EQ(report.targetID, "user-caches");
    EXPECT_EQ(report.targetName, "User caches");
    EXPECT_GE(report.duration, 0.0);

    EXPECT_FALSE(isPresent(fs::path(root) / "a"));
    EXPECT_FALSE(isPresent(fs::path(root) / "c"));
    // is_symlink looks at the link itself, so this shows that b was left in place, and the next
    // check shows that its target was not emptied through it.
    EXPECT_TRUE(fs::is_symlink(fs::path(root) / "b"));
    EXPECT_EQ(readText(dir.path() / "elsewhere/precious.txt"), "keep");
}

TEST_F(EngineCleanerTest, DryRunAndAllSkippedPlansTouchNothing)
{
    dir.writeFile("home/Library/Caches/a", "1");
    int recycled = 0;
    const EngineCleaner::Recycler countingRecycler = [&recycled](const std::string&) {
        ++recycled;
        return std::error_code();
    };
    bool wasAskedToStop = false;
    // Answering false never stops a run; the flag only records that the question was put. With no
    // item to remove, the cleaner is expected not to ask at all.
    const auto isCancelled = [&wasAskedToStop] {
        wasAskedToStop = true;
        return false;
    };

    // Both disposals go through the same two plans. The dry run also names a file that does not
    // exist, and even that must not produce an outcome.
    for (const auto disposal : { EngineCleaner::Disposal::permanent, EngineCleaner::Disposal::moveToTrash }) {
        const EngineCleanReport dryRun
            = run(plan({ item("a", 10, 1), item("missing", 5, 1) }, true), disposal, isCancelled, countingRecycler);
        EXPECT_TRUE(dryRun.isDryRun);
        EXPECT_TRUE(dryRun.outcomes.empty());
        EXPECT_FALSE(dryRun.wasCancelled);
        EXPECT_EQ(dryRun.targetID, "user-caches");

        const EngineCleanReport allSkipped
            = run(plan({ item("a", 10, 1, EnginePlanDecision::skip("Listed in your protected paths.")) }), disposal,
                isCancelled, countingRecycler);
        EXPECT_FALSE(allSkipped.isDryRun);
        EXPECT_TRUE(allSkipped.outcomes.empty());
        EXPECT_FALSE(allSkipped.wasCancelled);
    }
    // These checks cover all four runs of the loop together, since progress, the counter and the
    // flag are shared by them.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(recycled, 0);
    EXPECT_FALSE(wasAskedToStop);
    EXPECT_EQ(readText(fs::path(root) / "a"), "1");
}

TEST_F(EngineCleanerTest, VanishedItemIsReportedAsDisappearedWithNothingFreed)
{
    dir.writeFile("home/Library/Caches/here", "1");
    const EngineCleanReport report = run(plan({ item("gone", 500, 5), item("here", 7, 1) }));

    // The size is asserted first because the next lines index into the vector. The vanished item
    // reports 0 bytes and 0 files in place of its planned 500 and 5, unlike a refused link, which
    // keeps its numbers. The run then goes on to the next item.
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[0], (EngineRemovalOutcome { root + "/gone", 0, 0, disappeared }));
    EXPECT_EQ(report.outcomes[1], (EngineRemovalOutcome { root + "/here", 7, 1, std::nullopt }));
    EXPECT_EQ(report.freedBytes(), 7);
}

TEST_F(EngineCleanerTest, StopAfterTheFirstItemEndsTheRun)
{
    dir.writeFile("home/Library/Caches/a", "1");
    dir.writeFile("home/Library/Caches/b", "2");
    dir.writeFile("home/Library/Caches/c", "3");
    int asked = 0;
    const EngineCleanReport report
        = run(plan({ item("a", 1, 1), item("b", 2, 1), item("c", 3, 1) }), EngineCleaner::Disposal::permanent,
            [&] {
                ++asked;
                // The first question finds progress empty and lets a go. Removing a adds an entry,
                // so the second question, put before b, answers true. That makes two questions,
                // one outcome, and b and c untouched.
                return !progress.empty(); // Stop pressed while the first item was removed
            });

    ASSERT_EQ(report.outcomes.size(), 1u);
    EXPECT_EQ(report.outcomes[0].url, root + "/a");
    EXPECT_TRUE(report.wasCancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_FALSE(isPresent(fs::path(root) / "a"));
    EXPECT_TRUE(isPresent(fs::path(root) / "b"));
    EXPECT_TRUE(isPresent(fs::path(root) / "c"));
}

TEST_F(EngineCleanerTest, FolderHoldingALinkToAFolderOutsideLeavesTheOutsideAlone)
{
    dir.writeFile("outside/keep/deep.txt", "keep");
    dir.writeFile("home/Library/Caches/app/cache.db", "db");
    // A link is refused only when it is the item itself. Inside a folder being removed it is
    // deleted as an entry, without going into the folder it points to.
    fs::create_directory_symlink(dir.path() / "outside", fs::path(root) / "app/shortcut");

    const EngineCleanReport report = run(plan({ item("app", 2048, 2) }));

    EXPECT_EQ(report.outcomes, (std::vector<EngineRemovalOutcome> { { root + "/app", 2048, 2, std::nullopt } }));
    EXPECT_FALSE(isPresent(fs::path(root) / "app"));
    EXPECT_EQ(readText(dir.path() / "outside/keep/deep.txt"), "keep");
}

TEST_F(EngineCleanerTest, PartlyRemovedFolderIsAFailureThatFreesNothing)
{
    // Root is not held back by permission bits, so the removal would succeed and there would be no
    // failure to observe.
    if (test::runningAsRoot())
        GTEST_SKIP() << "root may remove anything";
    dir.writeFile("home/Library/Caches/app/locked/stuck.bin", "s");
    dir.writeFile("home/Library/Caches/app/loose.bin", "l");
    // Read and execute allow the folder to be listed and entered, but without write permission its
    // entries cannot be unlinked. So stuck.bin stays, and app cannot be removed as a whole.
    fs::permissions(fs::path(root) / "app/locked", fs::perms::owner_read | fs::perms::owner_exec);

    const EngineCleanReport report = run(plan({ item("app", 8192, 2) }));
    // Write permission is given back before any check, so that the temporary tree can be deleted
    // afterwards.
    fs::permissions(fs::path(root) / "app/locked", fs::perms::owner_all);

    // A folder that is only partly gone counts as 0 bytes and 0 files, not as a share of the
    // planned 8192 and 2.
    EXPECT_EQ(report.outcomes, (std::vector<EngineRemovalOutcome> { { root + "/app", 0, 0, notPermitted } }));
    EXPECT_EQ(report.freedBytes(), 0);
    EXPECT_TRUE(isPresent(fs::path(root) / "app/locked/stuck.bin"));
}

TEST_F(EngineCleanerTest, MovingToTheTrashRoundTripsAndEmptyingTheTrashRemovesBothParts)
{
    // The spaces in the name matter: the folder keeps them under files, while the Path line of its
    // info record must write them as %20.
    dir.writeFile("home/Library/Caches/Old App Data/blob.bin", "blob");
    const EngineCleanReport moved
        = run(plan({ item("Old App Data", 4096, 1) }), EngineCleaner::Disposal::moveToTrash);

    EXPECT_EQ(moved.outcomes,
        (std::vector<EngineRemovalOutcome> { { root + "/Old App Data", 4096, 1, std::nullopt } }));
    const fs::path trash = freedesktopTrashFolder(home);
    EXPECT_FALSE(isPresent(fs::path(root) / "Old App Data"));
    EXPECT_EQ(readText(trash / "files/Old App Data/blob.bin"), "blob");
    const std::string info = readText(trash / "info/Old App Data.trashinfo");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It ends at DeletionDate= because the time differs from run to run.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + root + "/Old%20App%20Data\nDeletionDate=", 0), 0u) << info;

    // Emptying the Trash: the catalog's "trash" target, cleaned for good.
    const auto& targets = EngineCatalog::allTargets();
    const auto trashTarget
        = std::find_if(targets.begin(), targets.end(), [](const EngineTarget& target) { return target.id == "trash"; });
    ASSERT_NE(trashTarget, targets.end());
    const std::vector<std::string> roots = trashTarget->roots(home);
    const std::string filesRoot = (trash / "files").string();
    // The plan below is written by hand with this folder as its root, so the test first makes sure
    // that the catalog's target really offers it.
    ASSERT_NE(std::find(roots.begin(), roots.end(), filesRoot), roots.end());
    // This record has no partner under files. It must survive, because emptying one item may take
    // only the info record of the same name.
    dir.writeFile("home/.local/share/Trash/info/other.txt.trashinfo", "[Trash Info]\n");

    const EnginePlan emptying { "trash", "Trash", EngineTarget::Access::user, false, std::chrono::system_clock::now(),
        { { filesRoot + "/Old App Data", filesRoot, 4096, 1, EnginePlanDecision::remove() } } };
    const EngineCleanReport emptied = EngineCleaner::execute(
        emptying, guard, EngineCleaner::Disposal::permanent, [] { return false; });

    EXPECT_EQ(emptied.freedBytes(), 4096);
    EXPECT_FALSE(isPresent(trash / "files/Old App Data"));
    EXPECT_FALSE(isPresent(trash / "info/Old App Data.trashinfo"));
    EXPECT_TRUE(isPresent(trash / "info/other.txt.trashinfo"));
}

TEST_F(EngineCleanerTest, TrashFailuresFreeNothing)
{
    dir.writeFile("home/Library/Caches/stays", "1");
    dir.writeFile("home/Library/Caches/far", "2");
    std::vector<std::string> asked;
    const EngineCleaner::Recycler recycler = [&asked](const std::string& path) {
        // A recycler that reports success is not believed: the cleaner looks again, finds the file
        // still there and makes that a failure. The failure does not end the run, so far is handed
        // over as well.
        asked.push_back(path);
        // Claims success without moving "stays"; "far" is on another file system.
        return path.ends_with("/far") ? std::make_error_code(std::errc::cross_device_link) : std::error_code();
    };

    const EngineCleanReport report = run(plan({ item("stays", 10, 1), item("far", 20, 1) }),
        EngineCleaner::Disposal::moveToTrash, [] { return false; }, recycler);

    EXPECT_EQ(asked, (std::vector<std::string> { root + "/stays", root + "/far" }));
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[0].byteCount, 0);
    EXPECT_EQ(report.outcomes[0].fileCount, 0);
    EXPECT_EQ(report.outcomes[0].error, "It is still in place after being moved to the Trash.");
    EXPECT_EQ(report.outcomes[1],
        (EngineRemovalOutcome { root + "/far", 0, 0, std::generic_category().message(EXDEV) }));
    EXPECT_EQ(report.freedBytes(), 0);
    EXPECT_TRUE(isPresent(fs::path(root) / "far"));
}

TEST(EngineCleanerHomeTest, AHomeAndATrashReachedThroughLinksAreCleanedWhereTheyReallyAre)
{
    TempDir dir;
    dir.writeFile("real-home/Library/Caches/gone/data.bin", "1");
    dir.writeFile("real-home/Library/Caches/trashed/data.bin", "2");
    fs::create_directory_symlink(dir.path() / "real-home", dir.path() / "home-link");
    // A ~/.local kept elsewhere, as dotfile managers do.
    dir.makeDir("dotfiles/local");
    fs::create_directory_symlink(dir.path() / "dotfiles/local", dir.path() / "real-home/.local");

    // The guard resolves the link, so paths built on guard.home no longer pass through home-link.
    // Built on the link, they would be refused for lying in a linked folder.
    const EngineGuard guard(dir.str() + "/home-link");
    const std::string root = guard.home + "/Library/Caches";
    const auto planFor = [&root](const std::string& name) {
        return EnginePlan { "user-caches", "User caches", EngineTarget::Access::user, false,
            std::chrono::system_clock::now(), { { root + "/" + name, root, 10, 1, EnginePlanDecision::remove() } } };
    };

    const EngineCleanReport removed
        = EngineCleaner::execute(planFor("gone"), guard, EngineCleaner::Disposal::permanent, [] { return false; });
    const EngineCleanReport trashed
        = EngineCleaner::execute(planFor("trashed"), guard, EngineCleaner::Disposal::moveToTrash, [] { return false; });

    EXPECT_EQ(removed.freedBytes(), 10);
    EXPECT_EQ(trashed.freedBytes(), 10);
    EXPECT_FALSE(isPresent(dir.path() / "real-home/Library/Caches/gone"));
    // Since .local is itself a link, the trashed folder lands below dotfiles, while its Path line
    // names the place under the real home it came from.
    const fs::path trash = dir.path() / "dotfiles/local/share/Trash";
    EXPECT_EQ(readText(trash / "files/trashed/data.bin"), "2");
    // The newline closes the match, so a longer name that merely begins with trashed would not
    // pass.
    EXPECT_NE(readText(trash / "info/trashed.trashinfo").find("Path=" + root + "/trashed\n"), std::string::npos);
}

TEST(EngineCleanerDescribeTest, ErrorsAreDescribedByMeaning)
{
    const std::vector<std::pair<int, std::string>> cases {
        { ENOENT, disappeared },
        { EACCES, notPermitted },
        { EPERM, notPermitted },
        { EROFS, notPermitted },
        { EBUSY, inUse },
        { ETXTBSY, inUse },
        { EXDEV, std::generic_category().message(EXDEV) },
        { ENOTEMPTY, std::generic_category().message(ENOTEMPTY) },
    };
    for (const auto& [value, text] : cases) {
        // The same numbers are tried in both categories, because a filesystem call may report its
        // errno in either one.
        EXPECT_EQ(EngineCleaner::describe(std::error_code(value, std::generic_category())), text) << value;
        EXPECT_EQ(EngineCleaner::describe(std::error_code(value, std::system_category())), text) << value;
    }
    // A folder on the way that became a link after the guard's check.
    EXPECT_EQ(EngineCleaner::describe(linkOnPathError()),
        "Its folder is a link to another location, so removing it could delete something elsewhere.");
    // Only the meaning counts, never a number from some other domain.
    EXPECT_EQ(EngineCleaner::describe(std::make_error_code(std::future_errc::no_state)),
        std::make_error_code(std::future_errc::no_state).message());
}

} // namespace
} // namespace vexo
