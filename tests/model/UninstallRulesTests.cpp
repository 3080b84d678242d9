/*
 * Checks the rules that surround removing an application, without an engine run or a file being
 * touched. Leftover candidates and removal outcomes are built by hand and passed to
 * UninstallRules, which turns them into ticked sets, log lines, notices, a history entry and run
 * arguments. A report's outcomes feed the summary, the failure notice, the history entry and the
 * answer to whether the bundle went, so those tests edit one report and ask again.
 */
#include "app/model/UninstallRules.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

using Kind = LogLineKind;

// Builds a candidate from the two things the selection rules look at, confidence and the guard's
// decision. The URL serves as its identity in the resulting sets.
LeftoverCandidate candidate(std::string url, LeftoverConfidence confidence, bool isAllowed)
{
    LeftoverCandidate candidate;
    candidate.url = std::move(url);
    candidate.confidence = confidence;
    candidate.decision = isAllowed ? EngineGuard::Decision::allowed()
                                   : EngineGuard::Decision::refused(EngineGuard::Reason::whitelisted());
    return candidate;
}

EngineRemovalOutcome moved(std::string url, std::int64_t bytes)
{
    return { std::move(url), bytes, 1, std::nullopt };
}

// A failure carries an error text and zero bytes, so adding up the bytes of all outcomes never
// counts an item that stayed.
EngineRemovalOutcome failed(std::string url, std::string error)
{
    return { std::move(url), 0, 0, std::move(error) };
}

// Differs from moved() by the final true, which marks bytes that Flatpak took and that are not
// waiting in the Trash.
EngineRemovalOutcome uninstalled(std::string url, std::int64_t bytes)
{
    return { std::move(url), bytes, 3, std::nullopt, true };
}

TEST(UninstallRules, PreselectionTakesCertainAllowedAndTickingAllTakesEveryAllowed)
{
    // The four rows cover each pairing of confidence and decision. A refusal outweighs certainty:
    // "/h/certain-refused" appears in neither set.
    const std::vector<LeftoverCandidate> candidates = {
        candidate("/h/certain", LeftoverConfidence::certain, true),
        candidate("/h/likely", LeftoverConfidence::likely, true),
        candidate("/h/certain-refused", LeftoverConfidence::certain, false),
        candidate("/h/likely-refused", LeftoverConfidence::likely, false),
    };
    EXPECT_EQ(UninstallRules::preselected(candidates), std::set<std::string> { "/h/certain" });
    EXPECT_EQ(UninstallRules::allowed(candidates), (std::set<std::string> { "/h/certain", "/h/likely" }));
}

TEST(UninstallRules, ProgressLinesForFailuresTheLastItemAndVerboseRuns)
{
    struct Case {
        EngineRemovalOutcome outcome;
        std::int64_t number;
        bool verbose;
        std::optional<Kind> kind;
        const char* text;
    };
    // The total is 5 in each row. A successful move is silent at 2/5 unless verbose, but is told
    // at 5/5 because it is the last item. A failure is told whatever its number or the verbose
    // setting.
    const Case cases[] = {
        { failed("/h/a", "Still in use by another process."), 1, false, Kind::error,
            "/h/a — Still in use by another process." },
        { moved("/h/b", 4096), 2, false, std::nullopt, "" },
        { moved("/h/b", 4096), 2, true, Kind::output, "  moved to the Trash 2/5 — 4 KB" },
        { moved("/h/c", 2'500'000), 5, false, Kind::output, "  moved to the Trash 5/5 — 2.5 MB" },
        { failed("/h/d", "Gone."), 5, true, Kind::error, "/h/d — Gone." },
        // Flatpak's uninstall is told every time: it is not in the Trash.
        { uninstalled("/h/flatpak/app/org.example.App", 80'000'000), 1, false, Kind::output,
            "  uninstalled with Flatpak 1/5 — 80 MB" },
    };
    for (const Case& c : cases) {
        const auto line = UninstallRules::progressLine(c.outcome, c.number, 5, c.verbose);
        // Stops the test when only one side has a value. After the check below, both the line and
        // the expected kind can be dereferenced.
        ASSERT_EQ(line.has_value(), c.kind.has_value()) << c.text;
        if (!line)
            continue;
        EXPECT_EQ(line->kind, *c.kind);
        EXPECT_EQ(line->text, QString::fromUtf8(c.text));
    }
}

TEST(UninstallRules, SummaryNoticeAndTheRemovedApplication)
{
    InstalledApp app;
    app.url = "/Applications/Foo.app";
    EngineCleanReport report;
    // 1,000,000 and 234,000 bytes add up to 1,234,000, which the summary shows as 1.2 MB.
    report.outcomes = { moved("/Applications/Foo.app", 1'000'000), moved("/h/cache", 234'000) };

    auto summary = UninstallRules::summaryLine(QStringLiteral("Foo"), report);
    EXPECT_EQ(summary.kind, Kind::success);
    EXPECT_EQ(summary.text, QStringLiteral("Foo: 2 moved to the Trash (1.2 MB once the Trash is emptied)"));
    EXPECT_EQ(UninstallRules::failureNotice(report), std::nullopt);
    EXPECT_TRUE(UninstallRules::bundleWasMoved(report, app));

    // The bundle's success is replaced by a failure, so only the cache's 234,000 bytes still
    // count. With the second failure the line reads 1 moved and 2 failed, and its kind drops from
    // success to warning.
    report.outcomes[0] = failed("/Applications/Foo.app", "Not permitted.");
    report.outcomes.push_back(failed("/h/prefs", "Gone."));
    summary = UninstallRules::summaryLine(QStringLiteral("Foo"), report);
    EXPECT_EQ(summary.kind, Kind::warning);
    EXPECT_EQ(summary.text, QStringLiteral("Foo: 1 moved to the Trash (234 KB once the Trash is emptied), 2 failed"));
    EXPECT_EQ(UninstallRules::failureNotice(report),
        QStringLiteral("2 item(s) could not be removed. Each one is listed with its reason."));
    EXPECT_FALSE(UninstallRules::bundleWasMoved(report, app));

    // Without any outcome for the bundle's URL the answer is also no, as when only leftovers were
    // chosen.
    report.outcomes = { moved("/h/cache", 234'000) };
    EXPECT_FALSE(UninstallRules::bundleWasMoved(report, app));

    // A Flatpak application: what Flatpak took is told apart from the Trash.
    InstalledApp flatpak;
    flatpak.url = "/h/flatpak/app/org.example.App";
    report.outcomes = { uninstalled(flatpak.url, 80'000'000), moved("/h/.var/app/org.example.App", 2'000'000) };
    summary = UninstallRules::summaryLine(QStringLiteral("App"), report);
    EXPECT_EQ(summary.kind, Kind::success);
    EXPECT_EQ(summary.text,
        QStringLiteral("App: uninstalled with Flatpak (80 MB freed), 1 moved to the Trash (2 MB once the Trash is "
                       "emptied)"));
    EXPECT_TRUE(UninstallRules::bundleWasMoved(report, flatpak));
    // With nothing in the Trash, the summary leaves out the Trash part instead of saying 0 moved.
    report.outcomes = { uninstalled(flatpak.url, 80'000'000) };
    EXPECT_EQ(UninstallRules::summaryLine(QStringLiteral("App"), report).text,
        QStringLiteral("App: uninstalled with Flatpak (80 MB freed)"));
}

TEST(UninstallRules, TheHistoryEntryRecordsEveryOutcome)
{
    EngineCleanReport report;
    report.startedAt = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    // The entry sums 700 + 0 + 300 to 1000 bytes. Its item count is 2 because the failure is
    // counted apart, yet all three paths are listed in their order.
    report.outcomes = { moved("/a", 700), failed("/b", "Gone."), moved("/c", 300) };
    report.wasCancelled = true;
    const auto endedAt = report.startedAt + std::chrono::seconds(4);

    const ActivityStore::Entry entry = UninstallRules::historyEntry(QStringLiteral("Foo"), report, endedAt);
    EXPECT_EQ(entry.title, "Removed Foo");
    EXPECT_EQ(entry.arguments, (std::vector<std::string> { "uninstall", "Foo" }));
    EXPECT_EQ(entry.startedAt, report.startedAt);
    EXPECT_EQ(entry.endedAt, endedAt);
    EXPECT_FALSE(entry.wasDryRun);
    EXPECT_TRUE(entry.wasCancelled);
    EXPECT_EQ(entry.byteCount, 1000);
    EXPECT_EQ(entry.itemCount, 2);
    EXPECT_EQ(entry.failures, 1);
    EXPECT_EQ(entry.omittedPathCount, 0);
    ASSERT_EQ(entry.paths.size(), 3U);
    EXPECT_EQ(entry.paths[1].path, "/b");
    EXPECT_EQ(entry.paths[1].byteCount, 0);
    EXPECT_TRUE(entry.paths[1].failed);
    EXPECT_EQ(entry.paths[2].byteCount, 300);
    EXPECT_EQ(entry.paths[2].timestamp, endedAt);
    EXPECT_NE(entry.paths[0].id, entry.paths[2].id);
}

TEST(UninstallRules, RunArgumentsAndCommandLine)
{
    InstalledApp app;
    // The space in the path shows that the arguments are a list: the path stays one element and
    // gets no quotes.
    app.url = "/Applications/Foo Bar.app";
    EXPECT_EQ(UninstallRules::runArguments(app, 3),
        (QStringList { QStringLiteral("uninstall"), QStringLiteral("--app"),
            QStringLiteral("/Applications/Foo Bar.app"), QStringLiteral("--items"), QStringLiteral("3") }));

    EnginePlan plan;
    // Only items to be removed count. The skipped 9 bytes are left out, while the item of zero
    // bytes still counts, giving 2 items and 1.5 MB.
    plan.items = { { "/a", "/", 1'500'000, 1, EnginePlanDecision::remove() },
        { "/b", "/", 9, 1, EnginePlanDecision::skip("Not selected.") },
        { "/c", "/", 0, 0, EnginePlanDecision::remove() } };
    EXPECT_EQ(UninstallRules::commandLine(QStringLiteral("Foo Bar"), plan),
        QStringLiteral("Remove Foo Bar — 2 item(s), 1.5 MB"));
}

} // namespace
} // namespace vexo
