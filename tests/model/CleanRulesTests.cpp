/*
 * Pins the rules around a cleanup run that need no disk access: what each kind of run is called
 * and may do, which targets it gets, what the confirmation says, and how the outcomes become
 * history rows, error text and closing lines. Targets come from the real catalog through
 * catalogTarget, so the expected sentences also depend on the catalog's names. Outcomes are built
 * by hand with outcomeWith, removed and failed, then passed to the CleanFinish functions. Most
 * tests are tables of cases compared with exact text, so a changed wording has to be changed here
 * too.
 */
#include "app/model/CleanConfirmation.h"
#include "app/model/CleanFinish.h"
#include "app/model/CleanRunPolicy.h"
#include "app/model/ModelRules.h"
#include "core/engine/catalog/EngineCatalog.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vexo {
namespace {

// Looks a target up by id. An unknown id records a failure and hands back an empty target, so the
// test goes on but cannot pass. ASSERT_TRUE would not compile here, because it returns without a
// value and this function has a result.
EngineTarget catalogTarget(const std::string& id)
{
    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        if (target.id == id)
            return target;
    }
    ADD_FAILURE() << "no target " << id;
    return {};
}

// Keeps the order of the ids, which matters because the confirmation text names targets in the
// order they are given.
std::vector<EngineTarget> catalogTargets(const std::vector<std::string>& ids)
{
    std::vector<EngineTarget> targets;
    for (const auto& id : ids)
        targets.push_back(catalogTarget(id));
    return targets;
}

TEST(CleanRunKinds, TitlesArgumentsAndHistoryTitles)
{
    struct Case {
        CleanRunKind kind;
        // The number behind the enumerator is fixed as well as its texts, so reordering
        // CleanRunKind makes this test fail.
        int raw;
        const char* title;
        const char* arguments;
        const char* history;
        bool dryRun;
    };
    const Case cases[] = {
        { CleanRunKind::preview, 0, "Preview cleanup", "clean --preview", "Cleanup preview", true },
        { CleanRunKind::clean, 1, "Clean up", "clean --remove", "Cleanup", false },
        { CleanRunKind::emptyTrash, 2, "Empty Trash", "clean --remove --trash", "Empty Trash", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.kind), c.raw);
        EXPECT_EQ(runTitle(c.kind), QString::fromUtf8(c.title));
        // One text with spaces, not three words.
        EXPECT_EQ(runArguments(c.kind), QStringList { QString::fromUtf8(c.arguments) });
        EXPECT_EQ(historyTitle(c.kind), QString::fromUtf8(c.history));
        EXPECT_EQ(isDryRun(c.kind), c.dryRun);
        // Authorization is the exact opposite of a dry run: the preview needs none, while the two
        // kinds that remove files do.
        EXPECT_EQ(needsAuthorization(c.kind), !c.dryRun);
    }
}

TEST(CleanRunPolicyTest, TheTrashRunIgnoresTheSelectionAndTheOthersTakeIt)
{
    // A fatal check, because the lines below dereference this optional.
    ASSERT_TRUE(CleanRunPolicy::trashTarget());
    EXPECT_EQ(CleanRunPolicy::trashTarget()->id, "trash");

    // Both ids differ from trash, so a Trash run that let the selection through would give a
    // different decision.
    const auto selection = catalogTargets({ "user-logs", "user-caches" });
    EXPECT_EQ(CleanRunPolicy::decide(CleanRunKind::emptyTrash, {}),
        CleanRunDecision::run({ *CleanRunPolicy::trashTarget() }));
    EXPECT_EQ(CleanRunPolicy::decide(CleanRunKind::emptyTrash, selection),
        CleanRunDecision::run({ *CleanRunPolicy::trashTarget() }));
    for (const CleanRunKind kind : { CleanRunKind::preview, CleanRunKind::clean }) {
        // For these two kinds an empty selection is a refusal and not a run with zero targets. The
        // Trash run above never meets this case, since it brings its own target.
        EXPECT_EQ(CleanRunPolicy::decide(kind, {}), CleanRunDecision::nothingToRun());
        EXPECT_EQ(CleanRunPolicy::decide(kind, selection), CleanRunDecision::run(selection));
    }
}

// A refusal is told apart from the error a run ended with, which a screen
// titles "did not finish".
TEST(CleanRunPolicyTest, TheTextsOfNothingToRunAreKnownAsRefusals)
{
    // The match is on the whole text. "Nothing is selected." is only the beginning of the first
    // refusal and must not count, and neither must an empty string.
    const std::vector<std::pair<QString, bool>> cases {
        { QStringLiteral("Nothing is selected. Choose at least one kind of file under “What to clean”."), true },
        { QStringLiteral("The Trash could not be found, so there was nothing to empty."), true },
        { QStringLiteral("Some items could not be removed. The list marks each one with the reason."), false },
        { QStringLiteral("Nothing is selected."), false },
        { QString(), false },
    };
    for (const auto& [error, isRefusal] : cases)
        EXPECT_EQ(CleanRunPolicy::isNothingToRunText(error), isRefusal) << error.toStdString();
    // Closes the loop between the two functions: whatever text nothingToRunText gives for a kind
    // must be recognised by isNothingToRunText. Rewording one without the other fails here.
    for (const CleanRunKind kind : { CleanRunKind::preview, CleanRunKind::clean, CleanRunKind::emptyTrash })
        EXPECT_TRUE(CleanRunPolicy::isNothingToRunText(CleanRunPolicy::nothingToRunText(kind)));
}

// Builds the smallest report that can stand for a finished preview: the dry-run mode and the bytes
// it could free. The other fields keep their defaults.
CleanReport previewReportFinding(std::int64_t bytes)
{
    CleanReport report;
    report.mode = CleanRunMode::dryRun;
    report.summary.potentialSpaceBytes = bytes;
    return report;
}

TEST(CleanConfirmationTextTest, ParagraphsFollowTheSelectionAndTheLastPreview)
{
    const char* const last = "Removed files do not go to the Trash and cannot be brought back.";
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::optional<CleanReport> report;
        // Says whether the last run was a preview. The last case passes a report with bytes but
        // false here, and the sentence about the preview must then be absent.
        bool lastWasDryRun;
        std::vector<std::string> paragraphs;
    };
    // The list of names stops at four. Five targets give four names and "1 more", exactly four
    // give no remainder. The Trash, check-first and password paragraphs appear only when a chosen
    // target calls for them, and the warning about permanent removal closes each text. Sizes use
    // decimal units, so 1234567890 bytes read as 1.23 GB, and a preview that found 0 bytes adds no
    // sentence.
    const Case cases[] = {
        { "five targets with system locations",
            { "user-caches", "trash", "xcode-archives", "mail-downloads", "system-caches" }, std::nullopt, true,
            { "This removes files from 5 location(s): Application caches, Trash, Xcode archives, Mail downloads and 1 "
              "more.",
                "Everything in the Trash will be deleted for good.",
                "Check first: Xcode archives, Mail downloads may contain files you want to keep.",
                "System locations need your Mac's login password. macOS will ask for it once.", last } },
        { "exactly four", { "user-caches", "user-logs", "npm-cache", "pip-cache" }, std::nullopt, true,
            { "This removes files from 4 location(s): Application caches, Application logs, npm cache, pip cache.",
                last } },
        { "after a preview that found bytes", { "user-caches" }, previewReportFinding(1234567890), true,
            { "This removes files from 1 location(s): Application caches.", "The last preview found about 1.23 GB.",
                last } },
        { "after a preview that found nothing", { "user-caches" }, previewReportFinding(0), true,
            { "This removes files from 1 location(s): Application caches.", last } },
        { "after a live run", { "user-caches" }, previewReportFinding(1234567890), false,
            { "This removes files from 1 location(s): Application caches.", last } },
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const auto& paragraph : c.paragraphs)
            expected.append(QString::fromStdString(paragraph));
        // Paragraphs are separated by one blank line, so the order and the number of paragraphs
        // are checked along with their words.
        EXPECT_EQ(cleanConfirmationText(catalogTargets(c.ids), c.report, c.lastWasDryRun),
            expected.join(QStringLiteral("\n\n")))
            << c.name;
    }
}

// The limit of four names applies to the first paragraph only. With 4 safe and 6 unsafe targets it
// ends in "and 6 more", which hides all the unsafe ones, so the check-first paragraph must name
// the six in full.
TEST(CleanConfirmationTextTest, CheckFirstNamesEveryUnsafeTarget)
{
    auto targets = catalogTargets({ "user-caches", "user-logs", "npm-cache", "pip-cache" });
    for (int i = 0; i < 6; ++i) {
        // A renamed copy of a catalog target that already triggers the check-first paragraph. Only
        // the name changes, which lets the expected text tell the six apart.
        EngineTarget unsafe = catalogTarget("xcode-archives");
        unsafe.name = "Unsafe " + std::to_string(i);
        targets.push_back(unsafe);
    }
    const QString text = cleanConfirmationText(targets, std::nullopt, true);
    EXPECT_TRUE(text.contains(QStringLiteral("and 6 more.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Check first: Unsafe 0, Unsafe 1, Unsafe 2, Unsafe 3, Unsafe 4, Unsafe 5 "
                                             "may contain files you want to keep.")));
}

TEST(CleanFinishRules, SnapshotCheckThreshold)
{
    // 200 × 1024 × 1024 bytes. The limit itself does not trigger the check; one byte more does, if
    // free space grew too little.
    constexpr std::int64_t threshold = 209715200;
    struct Case {
        std::int64_t freed;
        std::optional<std::int64_t> before;
        std::optional<std::int64_t> after;
        bool check;
    };
    // For 209715201 bytes freed, half is 104857600 after the division drops the remainder. Growth
    // of 104857600 is enough, growth of 104857599 asks for the check. When either reading of free
    // space is absent there is nothing to compare, so the answer is false.
    const Case cases[] = {
        { threshold, 1000, 1000, false },
        { threshold + 1, 1000, 1000, true },
        // Grew by exactly half (whole-number division): no check; one byte less: check.
        { threshold + 1, 0, (threshold + 1) / 2, false },
        { threshold + 1, 0, (threshold + 1) / 2 - 1, true },
        // Free space fell.
        { threshold + 1, 5000, 1000, true },
        { threshold + 1, std::nullopt, 1000, false },
        { threshold + 1, 1000, std::nullopt, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanFinish::needsSnapshotCheck(c.freed, c.before, c.after), c.check)
            << c.freed << " " << c.before.value_or(-1) << " " << c.after.value_or(-1);

    EXPECT_EQ(CleanFinish::spaceNotYetReturnedReason(true),
        QStringLiteral("Part of this space will show as free within a day, once macOS clears its Time Machine copy."));
    EXPECT_EQ(CleanFinish::spaceNotYetReturnedReason(false),
        QStringLiteral("macOS may take a little while to show all of this space as free."));
}

// An outcome that reached removal, recognisable by its report. The scan and plan stay at their
// defaults, so tests using this must not rely on them. A target that was only previewed is built
// without this helper and has no report.
TargetOutcome outcomeWith(const std::string& id, std::vector<EngineRemovalOutcome> removals, bool wasCancelled = false)
{
    TargetOutcome outcome;
    outcome.target = catalogTarget(id);
    EngineCleanReport report;
    report.outcomes = std::move(removals);
    report.wasCancelled = wasCancelled;
    outcome.report = std::move(report);
    return outcome;
}

// Differs from failed only in the last field, where no error text means the item was removed.
EngineRemovalOutcome removed(std::string url, std::int64_t bytes)
{
    return { std::move(url), bytes, 1, std::nullopt };
}

// Keeps the byte count although nothing was freed, so the tests can show that these bytes are left
// out of paths and totals.
EngineRemovalOutcome failed(std::string url, std::int64_t bytes)
{
    return { std::move(url), bytes, 1, "Not permitted." };
}

TEST(CleanFinishRules, RemovalPathsListEveryAttemptAndFailuresFreeNothing)
{
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    // Has no report, so it must add no row: three attempts in two reported targets give three
    // paths, in the order of the outcomes.
    TargetOutcome preview;
    preview.target = catalogTarget("user-logs");
    const std::vector<TargetOutcome> outcomes
        = { outcomeWith("user-caches", { removed("/h/a", 10), failed("/h/b", 20) }), preview,
              outcomeWith("trash", { removed("/h/c", 30) }) };
    const auto paths = CleanFinish::removalPaths(outcomes, now);
    ASSERT_EQ(paths.size(), 3U);
    EXPECT_EQ(paths[0].path, "/h/a");
    EXPECT_EQ(paths[0].byteCount, 10);
    EXPECT_FALSE(paths[0].failed);
    EXPECT_EQ(paths[1].path, "/h/b");
    // The item was 20 bytes, but a failed removal is recorded with 0, so adding up the rows gives
    // only what was really freed.
    EXPECT_EQ(paths[1].byteCount, 0);
    EXPECT_TRUE(paths[1].failed);
    EXPECT_EQ(paths[2].path, "/h/c");
    for (const auto& path : paths)
        EXPECT_EQ(path.timestamp, now);
    // Two rows made at the same moment still need different ids.
    EXPECT_NE(paths[0].id, paths[1].id);
    EXPECT_EQ(CleanFinish::failureCount(outcomes), 1);
}

TEST(CleanFinishRules, ErrorTextAfterARun)
{
    const QString prompt = QStringLiteral(
        "The password prompt was cancelled, so system files were left as they were. Everything else was cleaned.");
    const QString someFailed
        = QStringLiteral("Some items could not be removed. The list marks each one with the reason.");
    // Holds a failed item as well as the cancelled mark, so the case with the dismissed prompt
    // also proves that the prompt text wins over the one about failed items.
    const auto cancelledStep = outcomeWith("system-caches", { failed("/Library/Caches/x", 5) }, true);
    const auto userFailure = outcomeWith("user-caches", { failed("/h/a", 5) });
    const auto clean = outcomeWith("user-caches", { removed("/h/a", 5) });
    struct Case {
        const char* name;
        std::vector<TargetOutcome> outcomes;
        bool flagSet;
        bool wasCancelled;
        std::optional<QString> error;
    };
    // A cancelled run with the flag unset means the password prompt was dismissed, which is worth
    // an error text. With the flag set the user pressed Stop, and then no error is shown, even if
    // an item failed.
    const Case cases[] = {
        { "nothing failed", { clean }, false, false, std::nullopt },
        { "an item failed", { userFailure }, false, false, someFailed },
        { "an item failed in a stopped run", { userFailure }, true, true, std::nullopt },
        { "the prompt was dismissed", { clean, cancelledStep }, false, true, prompt },
        { "Stop during the administrator step", { clean, cancelledStep }, true, true, std::nullopt },
    };
    for (const Case& c : cases) {
        int flagReads = 0;
        // The flag is passed as a function and not as a value, so cleanError asks for its state
        // during the call.
        const auto error = CleanFinish::cleanError(
            c.outcomes,
            [&] {
                ++flagReads;
                return c.flagSet;
            },
            c.wasCancelled);
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(CleanFinishRules, ClosingLinesOfALiveRunAndOfAPreview)
{
    using Kind = LogLine::Kind;
    // 1500 + 2500 gives the 4000 bytes shown as 4 KB. The failed item's 10 bytes are not counted;
    // it gets a warning line of its own between the target's success line and the total.
    const std::vector<TargetOutcome> live
        = { outcomeWith("user-caches", { removed("/h/a", 1500), removed("/h/b", 2500), failed("/h/c", 10) }) };
    const auto liveLines = CleanFinish::closingLines(live, false, 0, 4000);
    const std::vector<std::pair<Kind, QString>> expectedLive = {
        { Kind::success, QStringLiteral("Application caches: 2 removed, 4 KB freed") },
        { Kind::warning, QStringLiteral("Application caches: 1 item(s) could not be removed.") },
        { Kind::success, QStringLiteral("4 KB freed.") },
    };
    EXPECT_EQ(liveLines, expectedLive);

    // Without a report there is no line per target, so the preview ends with the single notice.
    // Zero bytes are written as "Zero KB".
    TargetOutcome preview;
    preview.target = catalogTarget("user-caches");
    const auto previewLines = CleanFinish::closingLines({ preview }, true, 0, 0);
    const std::vector<std::pair<Kind, QString>> expectedPreview
        = { { Kind::notice, QStringLiteral("Preview only: Zero KB would be freed. Nothing was removed.") } };
    EXPECT_EQ(previewLines, expectedPreview);
}

TEST(CleanFinishRules, AccessNoticeAfterARun)
{
    TargetOutcome readable;
    TargetOutcome unreadable;
    unreadable.scan.unreadableCount = 2;
    const QString partly = QStringLiteral("Part of a scanned location could not be read. Granting Full Disk Access in "
                                          "System Settings lets the app measure it completely.");
    // One unreadable target is enough for the notice, even beside a readable one. With false as
    // the second argument the general Full Disk Access notice is given although no scan reported a
    // problem.
    EXPECT_EQ(CleanFinish::accessNotice({ readable, unreadable }, true), partly);
    EXPECT_EQ(CleanFinish::accessNotice({ readable }, true), std::nullopt);
    EXPECT_EQ(CleanFinish::accessNotice({ readable }, false), ModelRules::fullDiskAccessNotice());
}

} // namespace
} // namespace vexo
