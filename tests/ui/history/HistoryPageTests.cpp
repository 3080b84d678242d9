/*
 * Drives the history page as a user would and checks what its header, cards, lists and menus then
 * show. Tests get the page from the fixture class, empty or filled from a history.json in the
 * temporary home, and push state in through its setters. Typed filters, picked limits and clicks
 * come back as changed models, signals or clipboard text. Most tests leave the page hidden and ask
 * isVisibleTo, which tells whether a part would show if the page did; those that need real
 * geometry or popups show the window first.
 */
#include "HistoryFixture.h"

#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/model/Texts.h"
#include "app/ui/history/HistoryCards.h"
#include "app/ui/history/HistoryHeader.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/history/HistoryListView.h"
#include "app/ui/history/HistoryPage.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "qtsupport/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;
using namespace ui::history;

// The page as the workspace shows it, beside the sidebar of the default window.
constexpr QSize pageSize { 780, 700 };

// Owns one page per test, built on first use with the fake services of UiTest. The helpers go
// through page(), so they work on the same page whichever is called first.
class HistoryPageTest : public UiTest {
protected:
    HistoryPage& page()
    {
        if (!page_) {
            page_ = std::make_unique<HistoryPage>(services());
            page_->resize(pageSize);
        }
        return *page_;
    }

    // Writes the four fixture runs and then loads them, in that order, since the page takes a
    // finished history and is not told of later changes to the file.
    HistoryPage& filledPage()
    {
        writeHistoryFixture(fixture.home());
        page().setHistory(fixtureHistory(fixture.home()));
        return page();
    }

    // Reads the card's model, so the result holds the rows left by the current filter, in the
    // order shown.
    QStringList deletionPaths()
    {
        QStringList paths;
        const HistoryDeletionsModel& model = *page().deletionsCard()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            paths.append(model.row(row).path);
        return paths;
    }

    // Types key by key, so the filter is applied through the field's own signals as with a real
    // keyboard. The old text is cleared first, or the new one would be added to it; an empty
    // string therefore just removes the filter. The keys are sent straight to the field, which
    // needs neither focus nor a shown window.
    void filter(const QString& typed)
    {
        QLineEdit* field = page().deletionsCard()->filterField();
        field->clear();
        QTest::keyClicks(field, typed);
    }

    static QStringList titles(const QMenu& menu)
    {
        QStringList shown;
        for (const QAction* action : menu.actions())
            shown.append(action->text());
        return shown;
    }

    // The page goes first, so the return to the light palette does not restyle a page that is
    // about to be destroyed.
    void TearDown() override
    {
        page_.reset();
        UiTest::TearDown();
    }

private:
    std::unique_ptr<HistoryPage> page_;
};

TEST_F(HistoryPageTest, BeforeAnyHistoryBothCardsSayNothingWasRecorded)
{
    HistoryPage& p = page();
    EXPECT_EQ(p.header()->countsLabel()->text(), QStringLiteral("0 sessions · 0 deletions"));
    EXPECT_TRUE(p.sessionsCard()->emptyLabel()->isVisibleTo(&p));
    EXPECT_FALSE(p.sessionsCard()->list()->isVisibleTo(&p));
    EXPECT_EQ(p.sessionsCard()->emptyLabel()->text(),
        QStringLiteral("No cleanup sessions have been recorded yet. Run a cleanup and it appears here."));
    EXPECT_EQ(p.deletionsCard()->emptyLabel()->text(), translated("Nothing has been deleted on this Mac yet."));
    // A filter over an empty history must not change the reason given: there is nothing to match,
    // so the text stays the one for no deletions at all.
    filter(QStringLiteral("library"));
    EXPECT_EQ(p.deletionsCard()->emptyLabel()->text(), translated("Nothing has been deleted on this Mac yet."));
    EXPECT_TRUE(p.header()->logPathLines().isEmpty());
    EXPECT_FALSE(p.loadingCard()->isVisibleTo(&p));
    EXPECT_EQ(p.errorMessage(), nullptr);
    EXPECT_EQ(p.sessionsCard()->shownTitle(), QStringLiteral("Cleanup sessions"));
    EXPECT_EQ(p.sessionsCard()->shownSymbol(), QStringLiteral("clock.arrow.circlepath"));
    EXPECT_EQ(p.deletionsCard()->shownTitle(), QStringLiteral("Deleted items"));
    EXPECT_EQ(p.deletionsCard()->shownSymbol(), QStringLiteral("trash.slash"));
    EXPECT_EQ(p.deletionsCard()->filterField()->placeholderText(), QStringLiteral("Filter paths"));
    EXPECT_EQ(p.deletionsCard()->filterField()->width(), 170);
}

// The fixture writes its runs oldest first, so the expected order is the reverse. Paths within one
// run keep their stored order: report.pdf stays before photo.jpg. The six deletions are one, two,
// none and three paths, from the newest run to the oldest.
TEST_F(HistoryPageTest, AStoredHistoryShowsItsRunsNewestFirstWithEveryPath)
{
    HistoryPage& p = filledPage();
    EXPECT_EQ(p.header()->countsLabel()->text(), QStringLiteral("4 sessions · 6 deletions"));
    const HistorySessionsModel& sessions = *p.sessionsCard()->model();
    ASSERT_EQ(sessions.rowCount(), 4);
    QStringList commands;
    for (int row = 0; row < sessions.rowCount(); ++row)
        commands.append(sessions.row(row).command);
    EXPECT_EQ(commands,
        (QStringList { QStringLiteral("Removed Example"), QStringLiteral("Cleanup preview"),
            QStringLiteral("Empty Trash"), QStringLiteral("Cleanup") }));
    // The stored times arrive as display texts, which are shown joined.
    // Start and end read the same: the time is shown once.
    EXPECT_EQ(sessions.row(3).time, QStringLiteral("May 1, 2024 at 9:00 AM"));
    // The failed path counts as an item too, though it adds nothing to the size.
    EXPECT_EQ(sessions.row(3).items, QStringLiteral("3 items"));
    // Each run's amount goes with its items.
    QStringList sizes;
    for (int row = 0; row < sessions.rowCount(); ++row)
        sizes.append(sessions.row(row).size);
    // Sizes use decimal units and are rounded: 3,280,000 bytes read 3.3 MB and 16,096 bytes read
    // 16 KB.
    EXPECT_EQ(sizes,
        (QStringList { QStringLiteral("52 MB"), QStringLiteral("18.7 MB"), QStringLiteral("3.3 MB"),
            QStringLiteral("16 KB") }));
    EXPECT_EQ(deletionPaths(),
        (QStringList { QStringLiteral("/home/a/Applications/Example.AppImage"),
            QStringLiteral("/home/a/.local/share/Trash/files/report.pdf"),
            QStringLiteral("/home/a/.local/share/Trash/files/photo.jpg"), QStringLiteral("/home/a/.cache/x"),
            QStringLiteral("/home/a/.cache/old.log"), QStringLiteral("/home/a/.cache/locked") }));
    // Sessions and deletions live in one store, so both log lines name the same file.
    const QString file = QString::fromStdString(historyFolder(fixture.home())) + QStringLiteral("/history.json");
    EXPECT_EQ(p.header()->logPathLines(),
        (QStringList { QStringLiteral("operations: ") + file, QStringLiteral("deletions: ") + file }));
    EXPECT_TRUE(p.sessionsCard()->list()->isVisibleTo(&p));
    EXPECT_FALSE(p.sessionsCard()->emptyLabel()->isVisibleTo(&p));
    // Each list is as tall as its rows: the page scrolls, the lists do not.
    EXPECT_EQ(p.sessionsCard()->list()->sizeHint().height(), 4 * p.sessionsCard()->list()->sizeHintForRow(0));
}

TEST_F(HistoryPageTest, TheFilterKeepsMatchingPathsOrRunsAndNeverChangesTheCounts)
{
    HistoryPage& p = filledPage();
    // Upper case against a lower-case path: the three paths of the Cleanup run match regardless of
    // case.
    filter(QStringLiteral(".CACHE"));
    EXPECT_EQ(deletionPaths(),
        (QStringList { QStringLiteral("/home/a/.cache/x"), QStringLiteral("/home/a/.cache/old.log"),
            QStringLiteral("/home/a/.cache/locked") }));
    filter(QStringLiteral("trash"));
    EXPECT_EQ(deletionPaths(),
        (QStringList { QStringLiteral("/home/a/.local/share/Trash/files/report.pdf"),
            QStringLiteral("/home/a/.local/share/Trash/files/photo.jpg") }));
    // The run title alone can match: no path holds "empty".
    filter(QStringLiteral("empty"));
    // Both are files of the Empty Trash run.
    EXPECT_EQ(deletionPaths().size(), 2);

    filter(QStringLiteral("no such thing"));
    EXPECT_TRUE(deletionPaths().isEmpty());
    EXPECT_TRUE(p.deletionsCard()->emptyLabel()->isVisibleTo(&p));
    EXPECT_FALSE(p.deletionsCard()->list()->isVisibleTo(&p));
    EXPECT_EQ(p.deletionsCard()->emptyLabel()->text(), QStringLiteral("No deletions match the filter."));
    EXPECT_EQ(p.header()->countsLabel()->text(), QStringLiteral("4 sessions · 6 deletions"));

    // A new history keeps the filter.
    filter(QStringLiteral("Trash/files"));
    // Two of the six rows remain below, which shows that the kept text is also applied to the new
    // rows and not merely left in the field.
    p.setHistory(fixtureHistory(fixture.home()));
    EXPECT_EQ(p.deletionsCard()->filterField()->text(), QStringLiteral("Trash/files"));
    EXPECT_EQ(deletionPaths().size(), 2);
    filter(QString());
    EXPECT_EQ(deletionPaths().size(), 6);
}

TEST_F(HistoryPageTest, TheLimitPickerOffersFiveLimitsAndSaysWhichOneWasChosen)
{
    HistoryPage& p = page();
    QComboBox* picker = p.header()->limitPicker();
    QStringList entries;
    for (int index = 0; index < picker->count(); ++index)
        entries.append(picker->itemText(index));
    EXPECT_EQ(entries,
        (QStringList { QStringLiteral("10 entries"), QStringLiteral("25 entries"), QStringLiteral("50 entries"),
            QStringLiteral("100 entries"), QStringLiteral("200 entries") }));
    EXPECT_EQ(picker->width(), 140);
    p.setHistoryLimit(50);
    EXPECT_EQ(picker->currentText(), QStringLiteral("50 entries"));
    // 30 is not on offer, so the picker selects nothing instead of the nearest entry.
    p.setHistoryLimit(30);
    EXPECT_EQ(picker->currentIndex(), -1);

    QSignalSpy chosen(&p, &HistoryPage::limitChosen);
    picker->setCurrentIndex(4);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the test sends
    // it by hand. Index 4 is the fifth entry, 200.
    emit picker->activated(4);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 200);
    p.setHistoryLimit(25);
    EXPECT_EQ(chosen.size(), 1) << "showing the model's limit is no choice";
}

TEST_F(HistoryPageTest, RefreshWaitsForLoadsAndRunsAndTheLoadingCardShowsWhileReading)
{
    HistoryPage& p = page();
    QAction* refresh = p.header()->refreshAction();
    QSignalSpy refreshes(&p, &HistoryPage::refreshRequested);
    EXPECT_TRUE(refresh->isEnabled());
    refresh->trigger();
    EXPECT_EQ(refreshes.size(), 1);

    p.setLoading(true);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(p.loadingCard()->isVisibleTo(&p));
    EXPECT_EQ(p.loadingCard()->shownTitle(), QStringLiteral("Reading history"));
    EXPECT_EQ(p.loadingCard()->shownSymbol(), QStringLiteral("hourglass"));
    // The run starts before the load ends, so the two reasons overlap. After the next line the run
    // alone keeps Refresh disabled, while the loading card follows the load and disappears.
    p.setRunning(true);
    p.setLoading(false);
    EXPECT_FALSE(refresh->isEnabled()) << "any run holds Refresh back";
    EXPECT_FALSE(p.loadingCard()->isVisibleTo(&p));
    p.setRunning(false);
    EXPECT_TRUE(refresh->isEnabled());

    QSignalSpy opens(&p, &HistoryPage::openLogFolderRequested);
    p.header()->openLogFolderButton()->click();
    EXPECT_EQ(opens.size(), 1);
    EXPECT_EQ(p.header()->openLogFolderButton()->text(), QStringLiteral("Open the log folder"));
}

TEST_F(HistoryPageTest, AHistoryErrorShowsABannerThatOpensTheOutput)
{
    HistoryPage& p = page();
    QSignalSpy shows(&p, &HistoryPage::showOutputRequested);
    p.setHistoryError(QStringLiteral("The file is locked."));
    InlineMessage* banner = p.errorMessage();
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->kind(), InlineMessage::Kind::warning);
    EXPECT_EQ(banner->shownTitle(), QStringLiteral("History could not be read"));
    EXPECT_EQ(banner->shownMessage(), QStringLiteral("The file is locked."));
    ASSERT_NE(banner->actionButton(), nullptr);
    EXPECT_EQ(banner->actionButton()->text(), QStringLiteral("Show output"));
    banner->actionButton()->click();
    EXPECT_EQ(shows.size(), 1);
    // Clearing the error takes the banner away, so the pointer held above is not used after this.
    p.setHistoryError(std::nullopt);
    EXPECT_EQ(p.errorMessage(), nullptr);
}

TEST_F(HistoryPageTest, RowMenusCopyThePathOrTheRawEntry)
{
    HistoryPage& p = filledPage();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));

    HistoryListView* sessions = p.sessionsCard()->list();
    // Row 3 is the oldest run, Cleanup. Its raw text reports the one path that failed.
    QMenu* menu = sessions->openContextMenu(3, sessions->mapToGlobal(QPoint(10, 10)));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), QStringList { QStringLiteral("Copy raw entry") });
    menu->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("--target caches (1 failed)"));
    // Closed by hand, since triggering an action from code does not close its menu. A menu left
    // open could be the one activePopupWidget returns further down.
    menu->close();

    // Through the context-menu event, at the row under the pointer.
    HistoryListView* deletions = p.deletionsCard()->list();
    // Index 4 is old.log: one application, two Trash files and x come before it.
    const QRect fifth = deletions->visualRect(deletions->model()->index(4, 0));
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, fifth.center(), deletions->viewport()->mapToGlobal(fifth.center()));
    // Sent to the viewport, where Qt delivers mouse events of a scroll area. The call returns
    // while the menu is still open, so the menu must not block in a loop of its own; otherwise the
    // test would hang here.
    QApplication::sendEvent(deletions->viewport(), &click);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(titles(*popup), (QStringList { QStringLiteral("Copy path"), QStringLiteral("Copy raw entry") }));
    popup->actions().at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/home/a/.cache/old.log"));
    popup->actions().at(1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("removed"));
    popup->close();
    test::processPostedEvents();

    // The failed path's raw entry says so.
    menu = deletions->openContextMenu(5, QPoint());
    ASSERT_NE(menu, nullptr);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("failed"));
    menu->close();

    // A row with nothing to copy opens no menu.
    ActivityHistory bare;
    // One default-made session and one deletion: the rows exist, but they hold neither a path nor
    // a raw text to copy.
    bare.sessions = std::vector<ActivityHistory::Session>(1);
    bare.deletions = std::vector<ActivityHistory::Deletion>(1);
    p.setHistory(bare);
    EXPECT_EQ(sessions->openContextMenu(0, QPoint()), nullptr);
    EXPECT_EQ(deletions->openContextMenu(0, QPoint()), nullptr);
}

TEST_F(HistoryPageTest, TheKeyboardsRowIsScrolledIntoSight)
{
    HistoryPage& p = filledPage();
    // Lower than the 700 pixels of the other tests, so the content does not fit and the page has
    // something to scroll. The check of the maximum below makes sure of that.
    p.resize(780, 360);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    // Lets the layout settle, since the scroll bar's range follows from it.
    test::processPostedEvents();
    QScrollBar* scroll = p.scrollArea()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), 0);

    // The lists never scroll themselves; the row the keyboard moves to is
    // brought into sight by the page.
    HistoryListView* deletions = p.deletionsCard()->list();
    deletions->setFocus();
    // The last of the six deletions, in the lower card, lies below the visible part at the start.
    deletions->setCurrentIndex(deletions->model()->index(5, 0));
    const QRect row = deletions->visualRect(deletions->currentIndex());
    // The row's rectangle is in the list's coordinates and is mapped to those of the visible part
    // of the page. The row is in sight when its bottom edge is within that height, and the scroll
    // value above zero shows that the page itself moved.
    const QPoint bottom = deletions->viewport()->mapTo(p.scrollArea()->viewport(), row.bottomLeft());
    EXPECT_LE(bottom.y(), p.scrollArea()->viewport()->height());
    EXPECT_GT(scroll->value(), 0);
}

// Checks just that the images are written. The page was given its size when it was built, so the
// light and dark images share it. The loading state is left on, as the page is destroyed after the
// test.
TEST_F(HistoryPageTest, Screenshots)
{
    HistoryPage& p = filledPage();
    p.setHistoryLimit(50);
    filter(QStringLiteral("library"));
    saveScreenshots(p, QStringLiteral("history-filtered"));
    filter(QStringLiteral("no such thing"));
    p.setLoading(true);
    saveScreenshots(p, QStringLiteral("history-loading"));
}

} // namespace
} // namespace vexo::uitest
