/*
 * Runs real previews and cleanups over files in a temporary home and compares the amounts shown in
 * the header, the summary card, the console log and History. A test writes cache files, enables
 * the kinds to clean, creates the view and starts runs on the model. The widgets are read only
 * after the run has ended and its posted events are delivered, except where the running state
 * itself is checked.
 */
#include "app/model/AppModel.h"
#include "app/ui/clean/CleanHeaderCard.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/clean/CleanSummaryCard.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/history/HistoryCards.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryPage.h"
#include "app/ui/history/HistoryView.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/PoolBlocker.h"
#include "ui/harness/UiTest.h"

#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

// The figures the Clean screen, the console and History show after real
// runs of the model over a temporary home.
class CleanFiguresTest : public UiTest {
protected:
    // Waits for the model's start-up, so a test body begins with a model that is ready.
    CleanFiguresTest() { EXPECT_TRUE(test::finishes(model().bootstrap())); }

    // Creates missing parent folders and fills the file with exactly `size` bytes, which lets a
    // test add up what a cleanup must free.
    void write(const std::string& relative, std::size_t size) const
    {
        const fs::path path = fs::path(fixture.home().toStdString()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    }

    // Created on first use, so a test can set up the model before the view exists. Later calls
    // return the same view, which keeps widget pointers taken from it valid between runs.
    CleanView& view()
    {
        if (!view_) {
            view_ = std::make_unique<CleanView>(model(), services());
            view_->resize(900, 1100);
            view_->show();
        }
        return *view_;
    }

    void runToTheEnd(CleanRunKind kind)
    {
        model().startClean(kind);
        ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning(); }));
        // Delivers what is still queued when the run ends, so that widgets are not read before
        // they have caught up.
        test::processPostedEvents();
    }

    // Finds a row of the summary card by its label and returns no value if it is not shown.
    // Non-breaking spaces become plain ones, so that the value can be compared with a literal such
    // as "6.6 MB".
    std::optional<QString> detailRow(const QString& label)
    {
        for (const auto& [shownLabel, value] : view().reportPanel()->summaryCard()->detailRows()) {
            if (shownLabel == label)
                return QString(value).replace(QChar(0x00A0), u' ');
        }
        return std::nullopt;
    }

    // The newest log line that contains `part`.
    QString logLineWith(const QString& part)
    {
        const auto& log = model().log();
        // Goes backwards, so a line from the latest run wins over a similar one from an earlier
        // run.
        for (auto line = log.rbegin(); line != log.rend(); ++line) {
            if (line->text.contains(part))
                return line->text;
        }
        return {};
    }

    // As a member of the derived fixture it is destroyed before the base class, whose model and
    // services it was built with.
    std::unique_ptr<CleanView> view_;
};

TEST_F(CleanFiguresTest, DuringACleanupTheHeaderShowsTheRunAndAfterItEarlierRunsAreNotThisOne)
{
    // The three files hold 5,000 + 12,000 + 9,000 = 26,000 bytes, the least the cleanup has to
    // report.
    write(".cache/thumbnails/large/3f2a9c.png", 5000);
    write(".cache/fontconfig/8d2c41-le64.cache-9", 12000);
    write(".cache/pip/http-v2/a/b/c4d5e6", 9000);
    model().setEnabledTargetIDs({ "user-caches", "pip-cache" });
    // What earlier cleanups freed.
    model().setTotalFreedBytes(6'600'000);

    CleanHeaderCard* header = view().header();
    // The preview leaves "Finished" in the header, which the cleanup started next has to clear.
    runToTheEnd(CleanRunKind::preview);
    EXPECT_EQ(header->modeBadge()->text(), QStringLiteral("Preview"));
    EXPECT_EQ(header->lastRunStatusText(), QStringLiteral("Finished"));

    {
        // The worker waits for the blocked pool, so the cleanup is seen going.
        const test::PoolBlocker blocker(model().userInitiatedPool());
        model().startClean(CleanRunKind::clean);
        ASSERT_TRUE(model().isRunning());
        EXPECT_EQ(header->modeBadge()->text(), QStringLiteral("Running"));
        EXPECT_EQ(header->lastRunStatusText(), QString()) << "not the preview's Finished above Working…";
        EXPECT_EQ(header->lastRunDurationText(), QString());
        EXPECT_TRUE(header->purposeText().startsWith(QStringLiteral("Working…")));
    }
    // The blocker went out of scope above, so the worker can go on. Waiting for the end inside
    // that block would never succeed.
    ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning(); }));
    test::processPostedEvents();

    ASSERT_TRUE(model().cleanReport());
    const qint64 freed = model().cleanReport()->summary.trackedCleanupBytes.value_or(0);
    // A lower bound, because the space taken on disk can be more than the bytes written.
    ASSERT_GE(freed, 26'000) << "the three caches, on disk";
    CleanSummaryCard* summary = view().reportPanel()->summaryCard();
    EXPECT_EQ(summary->amountText(), standardByteText(freed));
    EXPECT_EQ(summary->captionText(), QStringLiteral("reclaimed in this run"));
    EXPECT_EQ(detailRow(QStringLiteral("Freed")), standardByteText(freed));
    // Earlier is what the runs before this one freed, not this run again.
    EXPECT_EQ(detailRow(QStringLiteral("Already reclaimed earlier")), QStringLiteral("6.6 MB"));
    // The stored total already includes this run, while the row for earlier runs must not:
    // 6,600,000 before, 6,600,000 + freed after.
    EXPECT_EQ(model().totalFreedBytes(), 6'600'000 + freed);
    EXPECT_EQ(header->modeBadge()->text(), QStringLiteral("Live results"));
    EXPECT_EQ(header->lastRunStatusText(), QStringLiteral("Finished"));
}

TEST_F(CleanFiguresTest, AZeroAmountReadsWithItsUnitOnTheScreenInTheConsoleAndInHistory)
{
    // The selected kind finds nothing in the empty home.
    model().setEnabledTargetIDs({ "pip-cache" });
    // Called for its effect: the view has to exist before the first run.
    view();
    runToTheEnd(CleanRunKind::preview);
    CleanSummaryCard* summary = view().reportPanel()->summaryCard();
    // The texts are copied now, because the cleanup below writes its own figures into the same
    // card.
    const QString previewAmount = summary->amountText();
    const QString previewCaption = summary->captionText();
    const std::optional<QString> canBeFreed = detailRow(QStringLiteral("Space that can be freed"));
    // Searched before the cleanup starts, while the newest matching line is still the preview's.
    const QString foundLine = logLineWith(QStringLiteral("item"));
    const QString previewLine = logLineWith(QStringLiteral("Preview only"));

    runToTheEnd(CleanRunKind::clean);
    const QString cleanAmount = summary->amountText();
    const QString targetLine = logLineWith(QStringLiteral(" removed, "));
    const QString freedLine = logLineWith(QStringLiteral("freed."));

    // Opened after both runs, so its list is loaded with the preview and the cleanup already
    // recorded.
    history::HistoryView history(model(), services());
    history.show();
    ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingHistory(); }));
    const auto* sessions = history.page()->sessionsCard()->model();
    // Ends the test if a session is missing, since rows 0 and 1 are read below. The newest comes
    // first: row 0 is the cleanup, row 1 the preview.
    ASSERT_EQ(sessions->rowCount(), 2);

    // For the console lines only the end matters: section() with -1 keeps what follows the last
    // separator. A line ending in ": 0 removed, Zero KB freed" gives "0 removed, Zero KB freed"
    // when split at the colon.
    const struct {
        const char* where;
        QString shown;
        QString expected;
    } cases[] = {
        { "the preview's amount", previewAmount, QStringLiteral("Zero KB") },
        { "its caption", previewCaption, QStringLiteral("can be removed") },
        { "Space that can be freed", canBeFreed.value_or(QString()), QStringLiteral("Zero KB") },
        { "the console's count line", foundLine.section(u',', -1).trimmed(), QStringLiteral("Zero KB") },
        { "the console's preview line", previewLine,
            QStringLiteral("Preview only: Zero KB would be freed. Nothing was removed.") },
        { "the cleanup's amount", cleanAmount, QStringLiteral("Zero KB") },
        { "the console's target line", targetLine.section(u':', -1).trimmed(),
            QStringLiteral("0 removed, Zero KB freed") },
        { "the console's closing line", freedLine, QStringLiteral("Zero KB freed.") },
        { "History's cleanup", sessions->row(0).size, QStringLiteral("Zero KB") },
        { "History's preview", sessions->row(1).size, QStringLiteral("Zero KB") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.where;
}

} // namespace
} // namespace vexo::uitest
