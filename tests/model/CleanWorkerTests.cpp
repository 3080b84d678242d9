/*
 * Runs CleanWorker::run against real files in a temporary home and checks what it deletes, logs
 * and reports. The fixture fills one CleanWorkerInput; a test adds files and targets, calls run,
 * then reads the returned outcomes, the lines collected from the sink and the hops collected from
 * the progress callback. User targets are worked through in their order, and administrator targets
 * are held back for one shared step at the end, played by a scripted runner so that nothing is
 * elevated. The later tests set the cancellation flag at chosen moments to fix which targets still
 * get an outcome.
 */
#include "app/model/CleanWorker.h"
#include "app/platform/Clock.h"
#include "support/ScannerFixtures.h"
#include "support/TempDir.h"
#include "doubles/ManualClock.h"
#include "doubles/ScriptedPrivilegedRunners.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace vexo {
namespace {

namespace fs = std::filesystem;

struct SentLine {
    LogLineKind kind;
    std::string text;
};

// One progress call. A target's start carries its name as the stage, and its end has no stage but
// the bytes of that target alone, not a sum over the run.
struct Hop {
    double fraction;
    std::optional<QString> stage;
    qint64 bytes;
};

// The path is relative to the home folder, matching the folder given to writeItems. The detail is
// derived from the name, so the expected notice for a target can be written out from its name.
EngineTarget target(
    std::string id, std::string name, std::string homePath, EngineTarget::Access access = EngineTarget::Access::user)
{
    EngineTarget result;
    result.id = std::move(id);
    result.name = std::move(name);
    result.detail = "Detail of " + result.name + ".";
    result.access = access;
    result.homePaths = { std::move(homePath) };
    result.isSafeByDefault = true;
    return result;
}

// The script of the administrator step, without elevating anything: every
// listed path is reported removed and really removed.
PrivilegedRemovalRunner::ScriptOutcome removeListed(const std::string& listPath)
{
    std::ifstream list(listPath);
    std::ostringstream output;
    // The list file holds one path per line.
    for (std::string path; std::getline(list, path);) {
        fs::remove_all(path);
        // The reply is one line per path, the word ok and the path with a tab between them. The
        // worker's counts for administrator targets come out of these lines.
        output << "ok\t" << path << '\n';
    }
    return PrivilegedRemovalRunner::ScriptOutcome::finished(output.str());
}

class CleanWorkerTest : public ::testing::Test {
protected:
    // The dry-run setting is left at its default, which is a preview, so a test that wants files
    // deleted has to set isDryRun to false itself.
    CleanWorkerTest()
        : home(dir.makeDir("home").string())
    {
        input.flag = std::make_shared<CancellationFlag>();
        input.sink = ProgressSink([this](LogLineKind kind, const std::string& text) {
            // The lock covers writes from the sink. The helpers below read lines without it, so
            // call them only once run has returned.
            std::lock_guard guard(lock);
            lines.push_back({ kind, text });
        });
        input.guard = EngineGuard(home);
        input.home = home;
        input.clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 12, 16), QTime(9, 41)));
        input.privilegedRunners = runners;
    }

    // `onHop` plays the window: it answers whether the window took a start.
    std::vector<TargetOutcome> run(const std::function<bool(const Hop&)>& onHop = {})
    {
        return CleanWorker::run(input, [&](double fraction, std::optional<QString> stage, qint64 bytes) {
            // Recorded before onHop answers, so a start that the window declines is still found in
            // hops. Without onHop each start is accepted.
            hops.push_back({ fraction, stage, bytes });
            return onHop ? onHop(hops.back()) : true;
        });
    }

    // `count` files of 4,096 bytes directly inside the home-relative folder.
    void writeItems(const std::string& folder, int count) const
    {
        for (int i = 0; i < count; ++i)
            test::writeBytes(fs::path(home) / folder / ("item" + std::to_string(i)), 4096);
    }

    std::vector<std::string> texts(LogLineKind kind) const
    {
        std::vector<std::string> result;
        for (const SentLine& line : lines) {
            if (line.kind == kind)
                result.push_back(line.text);
        }
        return result;
    }

    std::vector<std::string> linesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const SentLine& line : lines) {
            if (line.text.starts_with(prefix))
                result.push_back(line.text);
        }
        return result;
    }

    // Must stay above home: members are initialised in the order of declaration, and home is made
    // from a folder inside dir.
    test::TempDir dir;
    std::string home;
    std::shared_ptr<ScriptedPrivilegedRunners> runners = std::make_shared<ScriptedPrivilegedRunners>();
    CleanWorkerInput input;
    std::mutex lock;
    std::vector<SentLine> lines;
    std::vector<Hop> hops;
};

// Only the log is shortened. The scan itself returns all 20 items in both passes, and since this
// is a preview the second pass finds the same files again.
TEST_F(CleanWorkerTest, ScanLinesStopAtEightUnlessVerbose)
{
    writeItems("Work/one", 20);
    input.targets = { target("one", "Target one", "Work/one") };
    for (const bool verbose : { false, true }) {
        // The fixture collects lines across runs, so the first pass would otherwise be counted in
        // the second.
        lines.clear();
        input.verbose = verbose;
        const auto outcomes = run();
        ASSERT_EQ(outcomes.size(), 1U);
        EXPECT_EQ(outcomes[0].scan.items.size(), 20U);
        EXPECT_EQ(linesStartingWith("  · ").size(), verbose ? 20U : 8U) << "verbose " << verbose;
    }
    const std::string first = linesStartingWith("  · ").front();
    EXPECT_TRUE(first.starts_with("  · item") && first.ends_with(" — 4 KB")) << first;
}

// Named pipes serve as items that the scan skips. All seven stay in the scan result, while the log
// stops after five.
TEST_F(CleanWorkerTest, OnlyTheFirstFiveSkipsAreLogged)
{
    for (int i = 0; i < 7; ++i)
        test::makeFifo(fs::path(home) / "Work/one" / ("pipe" + std::to_string(i)));
    input.targets = { target("one", "Target one", "Work/one") };
    const auto outcomes = run();
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes[0].scan.skips.size(), 7U);
    const auto warnings = texts(LogLineKind::warning);
    ASSERT_EQ(warnings.size(), 5U);
    EXPECT_EQ(warnings[0], "left alone: " + outcomes[0].scan.skips[0].path + " — In use by a running program.");
}

TEST_F(CleanWorkerTest, ALiveRunLogsOneRemovalLinePerTargetAndEveryError)
{
    writeItems("Work/one", 3);
    input.targets = { target("one", "Target one", "Work/one") };
    input.isDryRun = false;
    const auto outcomes = run();
    ASSERT_EQ(outcomes.size(), 1U);
    ASSERT_TRUE(outcomes[0].report);
    EXPECT_EQ(outcomes[0].report->removed().size(), 3U);
    // Three files hold 12,288 bytes, yet the line says 4 KB: the size next to the counter is that
    // of one item, not of the target.
    EXPECT_EQ(linesStartingWith("  removed "), std::vector<std::string> { "  removed 3/3 — 4 KB" });
    EXPECT_FALSE(fs::exists(fs::path(home) / "Work/one/item0"));

    // Verbose: one line per item.
    writeItems("Work/one", 3);
    // The first run deleted the files, which is why they are written again above. Clearing the log
    // keeps the earlier "removed 3/3" line out of the count.
    lines.clear();
    input.verbose = true;
    run();
    EXPECT_EQ(linesStartingWith("  removed ").size(), 3U);
}

TEST_F(CleanWorkerTest, NoticePlanLineAndProgressFollowEachUserTarget)
{
    writeItems("Work/one", 2);
    writeItems("Work/two", 1);
    input.targets = { target("one", "Target one", "Work/one"), target("two", "Target two", "Work/two") };
    const auto outcomes = run();
    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_FALSE(outcomes[0].report);
    EXPECT_TRUE(outcomes[0].plan.isDryRun);

    const auto notices = texts(LogLineKind::notice);
    EXPECT_EQ(notices,
        (std::vector<std::string> { "Target one — Detail of Target one.", "Target two — Detail of Target two." }));
    EXPECT_EQ(linesStartingWith("  2 item(s)"), std::vector<std::string> { "  2 item(s), 8 KB" });
    // Two targets give a start and an end each. The fraction is the number of finished targets
    // over all targets: 0/2, 1/2, 1/2, 2/2. The second start therefore repeats 0.5.
    ASSERT_EQ(hops.size(), 4U);
    EXPECT_EQ(hops[0].fraction, 0.0);
    EXPECT_EQ(hops[0].stage, QStringLiteral("Target one"));
    EXPECT_EQ(hops[1].fraction, 0.5);
    EXPECT_EQ(hops[1].stage, std::nullopt);
    EXPECT_EQ(hops[1].bytes, 8192);
    EXPECT_EQ(hops[2].fraction, 0.5);
    EXPECT_EQ(hops[2].stage, QStringLiteral("Target two"));
    EXPECT_EQ(hops[3].fraction, 1.0);
    EXPECT_EQ(hops[3].bytes, 4096);
}

TEST_F(CleanWorkerTest, AdministratorTargetsGoTogetherAfterEveryUserTarget)
{
    writeItems("Sys/a", 2);
    writeItems("Sys/b", 1);
    writeItems("Work/one", 1);
    writeItems("Work/two", 1);
    runners->setScript([](const std::string& listPath, const std::string&,
                           const PrivilegedRemovalRunner::CancellationTest&) { return removeListed(listPath); },
        { home + "/Sys/a", home + "/Sys/b" }, dir.str());
    using Access = EngineTarget::Access;
    // Administrator and user targets are mixed on purpose: given as a, one, b, two, they must come
    // back as one, two, a, b, with the order inside each group kept.
    input.targets = { target("a", "System A", "Sys/a", Access::administrator), target("one", "Target one", "Work/one"),
        target("b", "System B", "Sys/b", Access::administrator), target("two", "Target two", "Work/two") };
    input.isDryRun = false;
    const auto outcomes = run();

    ASSERT_EQ(outcomes.size(), 4U);
    EXPECT_EQ(outcomes[0].target.id, "one");
    EXPECT_EQ(outcomes[1].target.id, "two");
    EXPECT_EQ(outcomes[2].target.id, "a");
    EXPECT_EQ(outcomes[3].target.id, "b");
    // Both administrator targets share one runner and one script run, so the password is asked for
    // once and not per location.
    EXPECT_EQ(runners->runnersMade(), 1);
    EXPECT_EQ(runners->scriptRuns(), 1);
    EXPECT_EQ(runners->lastTimeout(), 600.0);
    ASSERT_TRUE(outcomes[2].report);
    EXPECT_EQ(outcomes[2].report->removed().size(), 2U);
    EXPECT_FALSE(fs::exists(fs::path(home) / "Sys/a/item0"));

    const std::string notice
        = "System locations need administrator rights — macOS asks for them once, for 2 location(s).";
    const auto notices = texts(LogLineKind::notice);
    // One notice for each of the four targets, then the one that announces the administrator step.
    ASSERT_EQ(notices.size(), 5U);
    EXPECT_EQ(notices.back(), notice);
    EXPECT_EQ(linesStartingWith("  System A: removed "), std::vector<std::string> { "  System A: removed 2/2 — 4 KB" });
    // Administrator targets move neither the progress nor the running bytes.
    for (const Hop& hop : hops)
        EXPECT_TRUE(!hop.stage || hop.bytes == 0);
    // Two of the four targets are user targets, so progress ends at 2/4.
    EXPECT_EQ(hops.back().fraction, 0.5);
}

TEST_F(CleanWorkerTest, APreviewNeverAsksForTheAdministratorStep)
{
    writeItems("Sys/a", 2);
    input.targets = { target("a", "System A", "Sys/a", EngineTarget::Access::administrator) };
    const auto outcomes = run();
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes[0].report);
    // The plan still lists what would be removed; only the removal step, and with it the runner,
    // is left out.
    EXPECT_EQ(outcomes[0].plan.removable().size(), 2U);
    EXPECT_EQ(runners->runnersMade(), 0);
    EXPECT_TRUE(fs::exists(fs::path(home) / "Sys/a/item0"));
    // Its start names the stage, but it counts nothing.
    ASSERT_EQ(hops.size(), 1U);
    EXPECT_EQ(hops[0].stage, QStringLiteral("System A"));
}

TEST_F(CleanWorkerTest, StopDuringATargetEndsTheLoopAfterItAndStillRunsTheDeferredStep)
{
    writeItems("Work/one", 2);
    // Folders, so that measuring them takes steps.
    for (const char* item : { "item0", "item1" })
        test::writeBytes(fs::path(home) / "Work/two" / item / "data", 4096);
    writeItems("Work/three", 2);
    writeItems("Sys/a", 1);
    using Access = EngineTarget::Access;
    input.targets = { target("a", "System A", "Sys/a", Access::administrator), target("one", "Target one", "Work/one"),
        target("two", "Target two", "Work/two"), target("three", "Target three", "Work/three") };
    input.isDryRun = false;
    // Stop comes while target two is being measured.
    std::atomic<bool> isInTwo = false;
    // Sets the flag at the first measuring step after the window took target two. Target one is
    // finished by then and keeps its two removals.
    input.measure.beforeStep = [this, &isInTwo] {
        if (isInTwo)
            input.flag->cancel();
    };
    const auto outcomes = run([&isInTwo](const Hop& hop) {
        if (hop.stage == QStringLiteral("Target two"))
            isInTwo = true;
        return true;
    });

    // Target three was never begun and has no outcome at all, unlike target two, which was begun
    // and has one with nothing removed.
    ASSERT_EQ(outcomes.size(), 3U);
    EXPECT_EQ(outcomes[0].target.id, "one");
    EXPECT_EQ(outcomes[1].target.id, "two");
    EXPECT_EQ(outcomes[2].target.id, "a");
    EXPECT_EQ(outcomes[0].report->removed().size(), 2U);
    EXPECT_TRUE(outcomes[1].scan.wasCancelled);
    EXPECT_TRUE(outcomes[1].report->removed().empty());
    EXPECT_TRUE(fs::exists(fs::path(home) / "Work/two/item0"));
    EXPECT_TRUE(fs::exists(fs::path(home) / "Work/three/item0"));
    // The deferred target reaches the step, which sees the flag and asks nobody.
    ASSERT_TRUE(outcomes[2].report);
    EXPECT_TRUE(outcomes[2].report->wasCancelled);
    EXPECT_EQ(runners->scriptRuns(), 0);
    EXPECT_TRUE(fs::exists(fs::path(home) / "Sys/a/item0"));
}

TEST_F(CleanWorkerTest, AStopWhileATargetIsAnnouncedLeavesItUnbegun)
{
    writeItems("Work/one", 1);
    writeItems("Work/two", 1);
    input.targets = { target("one", "Target one", "Work/one"), target("two", "Target two", "Work/two") };
    input.isDryRun = false;
    // A Stop the window met before it took the announcement belongs to the
    // target the window still showed: the window declines the start.
    const auto outcomes = run([this](const Hop& hop) {
        if (hop.stage != QStringLiteral("Target two"))
            return true;
        // The flag is set and the start declined in the same call. With true as the answer, target
        // two would count as begun and get an outcome, as the next test shows.
        input.flag->cancel();
        return false;
    });

    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes[0].target.id, "one");
    EXPECT_TRUE(fs::exists(fs::path(home) / "Work/two/item0"));
}

TEST_F(CleanWorkerTest, AStopAfterTheWindowTookATargetsStartKeepsItsOutcomeAndEndsTheRun)
{
    writeItems("Work/one", 1);
    writeItems("Work/two", 1);
    writeItems("Work/three", 1);
    input.targets = { target("one", "Target one", "Work/one"), target("two", "Target two", "Work/two"),
        target("three", "Target three", "Work/three") };
    input.isDryRun = false;
    // The window shows target two, then Stop is pressed: two is the location
    // in progress and ends at its next check.
    const auto outcomes = run([this](const Hop& hop) {
        if (hop.stage == QStringLiteral("Target two"))
            input.flag->cancel();
        return true;
    });

    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_EQ(outcomes[0].target.id, "one");
    EXPECT_EQ(outcomes[1].target.id, "two");
    ASSERT_TRUE(outcomes[1].report);
    EXPECT_TRUE(outcomes[1].scan.wasCancelled);
    // Each location reached has its summary line.
    EXPECT_EQ(linesStartingWith("  1 item(s)").size(), 1U);
    // Target one logs "1 item(s)" and the interrupted target two logs "0 item(s)", which makes two
    // summary lines. Target three adds none.
    EXPECT_EQ(linesStartingWith("  0 item(s)").size() + linesStartingWith("  1 item(s)").size(), 2U);
    EXPECT_TRUE(fs::exists(fs::path(home) / "Work/three/item0"));
}

TEST_F(CleanWorkerTest, ASetFlagBeforeTheFirstTargetReachesNothing)
{
    writeItems("Work/one", 1);
    input.targets = { target("one", "Target one", "Work/one") };
    input.flag->cancel();
    // The flag is checked before the first start is announced, so there is no outcome, no log line
    // and no progress call.
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(hops.empty());
}

} // namespace
} // namespace vexo
