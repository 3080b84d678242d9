/*
 * Checks how EngineCleaner::executePrivileged turns several cleaning plans into a single
 * administrator run and then into one report per plan. The fixture plans over a root in a
 * temporary folder, and its fake script step returns a preset outcome while it counts its calls
 * and keeps the list it was sent. A test can therefore compare three things: what went to the
 * script, what each plan reports, and what is still on the disk. The last test swaps the fake for
 * the real helper, run without elevation.
 */
#include "core/engine/admin/PrivilegedExecution.h"

#include "support/FileFixtures.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::readText;
using Runner = PrivilegedRemovalRunner;
using Outcome = Runner::ScriptOutcome;
using test::isPresent;
using test::TempDir;
using Progress = std::tuple<std::string, std::string, std::int64_t, std::int64_t>;

// These texts are written out here rather than taken from the engine, so a change of wording there
// has to be made here as well.
const std::string symbolicLinkRefusal = "Symbolic link; following it could delete something else.";
const std::string notPermittedText = "Not inside a location this app may clean as an administrator.";
const std::string cancelledText = "Not removed: the administrator password prompt was cancelled.";
const std::string timedOutText = "Not removed: the administrator password prompt was not answered in time.";
const std::string skippedText = "Left alone: outside the locations this app may clean as an administrator.";
const std::string stillThereText = "macOS would not remove this, even with administrator rights. It may be in use.";
const std::string notRemovedText = "Could not be removed with administrator rights.";

// Plans over a root in a temporary folder, with a runner whose roots are
// that folder; the script is a fake unless a test runs the real one.
class EngineCleanerPrivilegedTest : public ::testing::Test {
protected:
    // `dir` has to stay the first member: the members below call makeDir in their initialisers,
    // and C++ initialises members in the order they are declared. `guard` needs `home` for the
    // same reason.
    TempDir dir;
    std::string home = dir.makeDir("home").string();
    std::string root = dir.makeDir("root").string();
    fs::path temporary = dir.makeDir("tmp");
    EngineGuard guard { home };
    int scriptCalls = 0;
    std::string sentList;

    // The lambda captures `this` to count calls and store the list, so a runner made here must not
    // outlive the fixture.
    Runner fakeRunner(Outcome outcome)
    {
        return Runner(
            [this, outcome](const std::string& list, const std::string&, const Runner::CancellationTest&) {
                ++scriptCalls;
                // The list has to be read during the call, because the working folder that holds
                // it is gone once the run is over.
                sentList = readText(list);
                return outcome;
            },
            temporary.string(), { root });
    }

    // Describes an item without touching the disk. A name used with this alone therefore stands
    // for something that is already gone.
    EnginePlanItem item(const std::string& name, std::int64_t bytes = 100, std::int64_t files = 2,
        EnginePlanDecision decision = EnginePlanDecision::remove())
    {
        return { root + "/" + name, root, bytes, files, std::move(decision) };
    }

    // The folder made here holds one file of one byte, whatever numbers are given. A report that
    // shows the larger numbers must have taken them from the plan and not measured them.
    EnginePlanItem existing(const std::string& name, std::int64_t bytes = 100, std::int64_t files = 2)
    {
        dir.writeFile("root/" + name + "/file", "x");
        return item(name, bytes, files);
    }

    static EnginePlan plan(const std::string& id, std::vector<EnginePlanItem> items, bool isDryRun = false)
    {
        return { id, id + " name", EngineTarget::Access::administrator, isDryRun, std::chrono::system_clock::now(),
            std::move(items) };
    }

    // A removal is credited with the numbers planned for the item and has no error.
    static EngineRemovalOutcome removedOutcome(const EnginePlanItem& item)
    {
        return { item.url, item.byteCount, item.fileCount, std::nullopt };
    }

    // A failure counts for zero bytes and zero files, so it adds nothing to freedBytes.
    static EngineRemovalOutcome failedOutcome(const EnginePlanItem& item, const std::string& error)
    {
        return { item.url, 0, 0, error };
    }

    static bool never() { return false; }
};

TEST_F(EngineCleanerPrivilegedTest, AllPlansShareOneRunAndFollowItsStatusLines)
{
    // This item goes into both real plans, to check that a shared path is sent once but reported
    // by each plan.
    EnginePlanItem ok = existing("ok", 300, 3);
    dir.writeFile("outside/keep", "x");
    // The link leads to a folder outside the root, so a removal that followed it would take
    // outside/keep with it.
    fs::create_directory_symlink(dir.path() / "outside", root + "/link");
    EnginePlanItem link = item("link", 50, 1);
    dir.writeFile("root/deep/er", "x");
    EnginePlanItem deep = item("deep/er", 7, 1);
    EnginePlanItem failing = existing("failing");
    EnginePlanItem skippedByScript = existing("skipped");
    // Nothing is on the disk under this name, and the script will say nothing about it either. The
    // engine has to look for itself, and finds it gone.
    EnginePlanItem silentGone = item("silent-gone", 40, 4);
    // An item whose decision is to skip is left out altogether: it is not sent, has no outcome and
    // is not counted in the progress total.
    EnginePlanItem notRemovable = item("not-removable", 9, 1, EnginePlanDecision::skip("kept"));

    std::vector<EnginePlan> plans = {
        plan("first", { ok, link, notRemovable, deep, failing }),
        plan("second", { ok, skippedByScript, silentGone }),
        plan("preview", { existing("previewed") }, true),
    };
    // The fake deletes nothing, so `ok` is reported as removed purely because of its status line,
    // while `failing` and `skippedByScript` get their texts from theirs.
    Runner runner = fakeRunner(
        Outcome::finished("ok\t" + ok.url + "\nfail\t" + failing.url + "\nskip\t" + skippedByScript.url + "\n"));
    std::vector<Progress> progress;
    auto reports = EngineCleaner::executePrivileged(plans, guard, runner, never,
        [&](const EnginePlan& p, const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total) {
            progress.emplace_back(p.targetID, outcome.url, number, total);
        });

    EXPECT_EQ(scriptCalls, 1);
    // The link and the deeper path are refused before the script is called, and the second `ok` is
    // dropped. The rest keep the order of the plans.
    EXPECT_EQ(sentList, ok.url + "\n" + failing.url + "\n" + skippedByScript.url + "\n" + silentGone.url + "\n");

    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].targetID, "first");
    EXPECT_EQ(reports[0].targetName, "first name");
    EXPECT_EQ(reports[0].outcomes,
        (std::vector<EngineRemovalOutcome> {
            removedOutcome(ok),
            failedOutcome(link, symbolicLinkRefusal),
            failedOutcome(deep, notPermittedText),
            failedOutcome(failing, stillThereText),
        }));
    EXPECT_EQ(reports[1].outcomes,
        (std::vector<EngineRemovalOutcome> {
            removedOutcome(ok),
            failedOutcome(skippedByScript, skippedText),
            removedOutcome(silentGone),
        }));
    // The first plan frees 300. The second frees 300 + 40 = 340, because `ok` counts in full in
    // each plan that holds it, so adding up the reports would count it twice.
    EXPECT_EQ(reports[0].freedBytes(), 300);
    EXPECT_EQ(reports[1].freedBytes(), 340);
    // A dry run still gets a report in its own place, so reports line up with plans by index, but
    // its item is neither sent nor given an outcome.
    EXPECT_TRUE(reports[2].isDryRun);
    EXPECT_TRUE(reports[2].outcomes.empty());
    for (const auto& report : reports) {
        EXPECT_FALSE(report.wasCancelled);
        EXPECT_EQ(report.startedAt, reports[0].startedAt);
        EXPECT_GE(report.duration, 0.0);
    }
    // Numbering starts again at 1 for each plan. Refused items take their turn in plan order, so
    // the first plan has a total of 4 from its 5 items, and the preview plan makes no call.
    EXPECT_EQ(progress,
        (std::vector<Progress> {
            { "first", ok.url, 1, 4 },
            { "first", link.url, 2, 4 },
            { "first", deep.url, 3, 4 },
            { "first", failing.url, 4, 4 },
            { "second", ok.url, 1, 3 },
            { "second", skippedByScript.url, 2, 3 },
            { "second", silentGone.url, 3, 3 },
        }));
    EXPECT_TRUE(isPresent(dir.path() / "outside/keep"));
}

TEST_F(EngineCleanerPrivilegedTest, WholeStepOutcomesGiveEverySentItemOneText)
{
    struct Case {
        Outcome outcome;
        std::string error;
        bool isCancelled;
    };
    // Only a cancelled outcome marks the reports as cancelled; a timeout does not. "garbled" is a
    // finished run without a usable status line, so the items are judged on the disk, where they
    // still exist.
    const Case cases[] = {
        { Outcome::cancelled(), cancelledText, true },
        { Outcome::timedOut(), timedOutText, false },
        { Outcome::failed("The list of items changed before it could be removed, so nothing was removed. Please "
                          "scan again."),
            "The list of items changed before it could be removed, so nothing was removed. Please scan again.", false },
        { Outcome::failed("Error executing command as another user: Not authorized"),
            "Error executing command as another user: Not authorized", false },
        { Outcome::finished("garbled"), stillThereText, false },
    };
    for (const Case& c : cases) {
        // The fake leaves both folders in place, so each round simply writes them again and starts
        // from the same state.
        EnginePlanItem a = existing("a");
        EnginePlanItem b = existing("b");
        auto reports = EngineCleaner::executePrivileged(
            { plan("one", { a }), plan("two", { b }) }, guard, fakeRunner(c.outcome), never);
        ASSERT_EQ(reports.size(), 2u);
        // One run serves both plans, so its outcome has to be copied into the report of each.
        EXPECT_EQ(reports[0].outcomes, std::vector<EngineRemovalOutcome> { failedOutcome(a, c.error) });
        EXPECT_EQ(reports[1].outcomes, std::vector<EngineRemovalOutcome> { failedOutcome(b, c.error) });
        EXPECT_EQ(reports[0].wasCancelled, c.isCancelled);
        EXPECT_EQ(reports[1].wasCancelled, c.isCancelled);
        EXPECT_EQ(reports[0].freedBytes(), 0);
    }
}

TEST_F(EngineCleanerPrivilegedTest, NothingToSendOrAStopBeforehandNeverPrompts)
{
    fs::create_directory_symlink(dir.path() / "home", root + "/link");
    EnginePlanItem link = item("link");
    dir.writeFile("root/a/b", "x");
    EnginePlanItem deep = item("a/b");
    // Both halves of the test use this runner, so the call count at the end covers the refused
    // items as well as the early stop.
    Runner runner = fakeRunner(Outcome::finished({}));

    auto refused = EngineCleaner::executePrivileged(
        { plan("one", { link, deep }), plan("dry", { existing("c") }, true) }, guard, runner, never);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].outcomes,
        (std::vector<EngineRemovalOutcome> {
            failedOutcome(link, symbolicLinkRefusal), failedOutcome(deep, notPermittedText) }));
    // Having nothing left to send is not a cancellation, even though no prompt was shown.
    EXPECT_FALSE(refused[0].wasCancelled);
    EXPECT_TRUE(refused[1].outcomes.empty());

    EnginePlanItem sendable = existing("d");
    // The cancellation test says yes from the first time it is asked, so the stop comes before any
    // prompt. The item that could have been sent gets the general text and not the one about a
    // cancelled prompt, while the link keeps its own refusal.
    auto stopped
        = EngineCleaner::executePrivileged({ plan("one", { sendable, link }) }, guard, runner, [] { return true; });
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].outcomes,
        (std::vector<EngineRemovalOutcome> {
            failedOutcome(sendable, notRemovedText), failedOutcome(link, symbolicLinkRefusal) }));
    EXPECT_TRUE(stopped[0].wasCancelled);

    EXPECT_EQ(scriptCalls, 0);
    EXPECT_TRUE(isPresent(sendable.url));
    EXPECT_TRUE(test::namesIn(temporary).empty());
}

TEST_F(EngineCleanerPrivilegedTest, RealHelperRemovesTheSentItems)
{
    // The second name holds a blank, to show that a path passes through the list and the helper in
    // one piece.
    EnginePlanItem a = existing("a", 10, 1);
    EnginePlanItem b = existing("b b", 20, 2);
    PrivilegedToolOptions options = test::helperOptions({ root });
    Runner runner(
        [options](const std::string& list, const std::string& digest, const Runner::CancellationTest& isCancelled) {
            // The `false` runs the helper as the current user, with no elevation tool in front of
            // it.
            return Runner::runThroughTool(list, digest, false, 30, isCancelled, options);
        },
        temporary.string(), { root });

    auto reports = EngineCleaner::executePrivileged({ plan("one", { a, b }) }, guard, runner, never);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].outcomes, (std::vector<EngineRemovalOutcome> { removedOutcome(a), removedOutcome(b) }));
    // The totals are the planned numbers, 10 + 20 bytes and 1 + 2 files, although each folder
    // holds a single one-byte file.
    EXPECT_EQ(reports[0].freedBytes(), 30);
    EXPECT_EQ(reports[0].removedFileCount(), 3);
    EXPECT_FALSE(isPresent(a.url));
    EXPECT_FALSE(isPresent(b.url));
    EXPECT_TRUE(test::namesIn(temporary).empty());
}

} // namespace
} // namespace vexo
