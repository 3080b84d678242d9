/*
 * Puts a built OverviewPage through whole states and reads the result back from its accessors, its
 * object names and its pixels. A fixture SystemStatus is wrapped in an OverviewState and handed to
 * setState; the status feeds the greeting, the cards and the tiles other than free space, whose
 * byte counts sit in the state itself. Several tests hand a second state to the same page to check
 * what it removes or rebuilds. Geometry and colours depend on the page's size, so a test resizes
 * or captures the page before it measures.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"
#include "ui/overview/QStringPrinting.h"
#include "ui/overview/StatusFixture.h"

#include "app/model/Texts.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/LinearProgress.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/ProportionBar.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/overview/DiskBlock.h"
#include "app/ui/overview/InterfaceBlock.h"
#include "app/ui/overview/OverviewPage.h"
#include "app/ui/overview/ProcessRow.h"

#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace vexo::uitest {
namespace {

using namespace ui;
using namespace ui::overview;
using Tile = OverviewPage::Tile;

// The value a tile is expected to show when its figure is missing.
const QString dash = QStringLiteral("—");

// One size to capture. The name becomes part of the screenshot's file name, so two entries with
// the same name would write to the same file.
struct WindowSize {
    const char* name;
    QSize size;
};

// The window's default and minimum sizes.
constexpr WindowSize windowSizes[] = {
    { "default", { 1000, 760 } },
    { "minimum", { 920, 720 } },
};

// Helpers for the page tests. The class holds no data of its own, so a test is free to build its
// page from services() and to choose the status it needs.
class OverviewScreenTest : public UiTest {
protected:
    // Wraps a status, or its absence when given nullopt, in a state with fixed volume figures. As
    // they stay constant, the free space tile has the same expected content whatever the status
    // says: 388 GB of 1 TB, a progress of 0.388.
    OverviewState stateWith(std::optional<SystemStatus> status)
    {
        OverviewState state;
        state.status = std::move(status);
        state.freeSpaceBytes = 388'000'000'000;
        state.capacityBytes = 1'000'000'000'000;
        return state;
    }

    // Both appearances at both window sizes: <name>-<size>-<appearance>.png.
    static void saveAtWindowSizes(OverviewPage& page, const QString& name)
    {
        // The page keeps the last size of the table, so checks made after this call run at 920 by
        // 720 unless the test resizes again.
        for (const WindowSize& size : windowSizes) {
            page.resize(size.size);
            saveScreenshots(page, name + QLatin1Char('-') + QLatin1String(size.name));
        }
    }

    static QStringList cardTitles(const OverviewPage& page)
    {
        // The titles keep the order of page.cards(), so one comparison of lists covers both which
        // cards exist and how they follow one another.
        QStringList titles;
        for (const Card* card : page.cards())
            titles.append(card->shownTitle());
        return titles;
    }

    static Card* card(const OverviewPage& page, const char* name)
    {
        // Relies on the object names the page gives its cards. The result is null when the page
        // has no such card, so ask only for a card that the current state is known to produce.
        return page.findChild<Card*>(QStringLiteral("overview.card.") + QLatin1String(name));
    }

    // The colour in the middle of a bar's fill.
    static QColor fillColor(QWidget& bar, double fillWidth)
    {
        // Half the fill's width lies well inside the fill, away from both ends: a fill of 120 is
        // sampled at x = 60 on the middle row. An empty fill would be sampled at column 0, where
        // there is no fill to see, so the bar must have some.
        const QImage image = bar.grab().toImage();
        return image.pixelColor(static_cast<int>(fillWidth / 2), image.height() / 2);
    }
};

TEST_F(OverviewScreenTest, AFullSnapshotShowsEveryTileAndCard)
{
    OverviewPage page(services());
    page.setState(stateWith(fixtureStatus()));
    saveAtWindowSizes(page, QStringLiteral("overview-fixture"));
    // The whole column, past the fold, at the minimum size.
    saveScreenshots(
        *page.findChild<QWidget*>(QStringLiteral("overview.content")), QStringLiteral("overview-fixture-full"));

    EXPECT_EQ(page.greetingLabel()->text(), QStringLiteral("atelier — up 3d 4h 12m"));
    EXPECT_EQ(page.subtitleLabel()->text(), QStringLiteral("Framework Laptop 13 · Linux 6.1.0 · AMD Ryzen 7 7840U"));
    EXPECT_FALSE(page.loadingIndicator()->isVisible());
    EXPECT_TRUE(page.refreshAction()->isEnabled());
    EXPECT_EQ(page.errorMessage(), nullptr);

    // The figures agree with one another, which helps when the fixture changes: 612 GB of 1 TB is
    // 61%, and 21.5 of 32 GB is about 67.2%, shown as 67%. The 388 GB comes from stateWith and not
    // from the fixture's disks.
    const std::tuple<Tile, const char*, const char*, const char*> tiles[] = {
        { Tile::health, "Health", "82", "Memory use is high, which slows the machine down." },
        { Tile::freeSpace, "Free space", "388 GB", "of 1 TB on the system disk" },
        { Tile::memory, "Memory", "67%", "21.5 GB of 32 GB" },
        { Tile::cpu, "CPU load", "23%", "load 1.25 / 0.98 / 0.70" },
        { Tile::disk, "/", "61% used", "612 GB of 1 TB" },
        { Tile::trash, "Trash", "1.23 GB", "Waiting to be emptied" },
    };
    for (const auto& [tile, title, value, caption] : tiles) {
        SCOPED_TRACE(title);
        EXPECT_EQ(page.tile(tile)->shownTitle(), QString::fromUtf8(title));
        EXPECT_EQ(page.tile(tile)->shownValue(), QString::fromUtf8(value));
        EXPECT_EQ(page.tile(tile)->shownCaption(), QString::fromUtf8(caption));
    }

    EXPECT_EQ(cardTitles(page),
        (QStringList { QStringLiteral("Heavy processes"), QStringLiteral("Hardware"), QStringLiteral("Disks"),
            QStringLiteral("Top processes"), QStringLiteral("Temperature"), QStringLiteral("Battery"),
            QStringLiteral("Network") }));
    EXPECT_EQ(card(page, "processes")->findChildren<ProcessRow*>().size(), 12);
    EXPECT_EQ(card(page, "processes")->accessory(), nullptr);
    // The indexes below rely on the blocks being found in the order of the status's disks. The
    // size is asserted first because indexing past the end of the list is invalid.
    const QList<DiskBlock*> disks = card(page, "disks")->findChildren<DiskBlock*>();
    ASSERT_EQ(disks.size(), 3);
    EXPECT_NE(disks[0]->externalBadge(), nullptr);
    EXPECT_EQ(disks[0]->externalBadge()->text(), QStringLiteral("external"));
    EXPECT_EQ(disks[1]->externalBadge(), nullptr);
    EXPECT_EQ(disks[1]->facts(), QStringList { QStringLiteral("ext4") });

    // Joining label and value lets a single comparison cover the order of the rows, their units
    // and the number of decimals.
    QStringList temperature;
    for (const DetailRow* row : card(page, "temperature")->findChildren<DetailRow*>())
        temperature.append(row->shownLabel() + QLatin1Char('=') + row->shownValue());
    EXPECT_EQ(temperature,
        (QStringList { QStringLiteral("CPU=61.4 °C"), QStringLiteral("GPU=48.0 °C"), QStringLiteral("Battery=31.5 °C"),
            QStringLiteral("Fan=2450 rpm"), QStringLiteral("System power=18.2 W") }));

    // The Temperature, Battery and Network cards share one row, tops aligned.
    const Card* thermal = card(page, "temperature");
    const Card* battery = card(page, "battery");
    const Card* network = card(page, "network");
    // x() and y() are relative to the parent widget, so these comparisons mean something only
    // while the three cards have the same parent.
    EXPECT_EQ(thermal->y(), battery->y());
    EXPECT_EQ(battery->y(), network->y());
    EXPECT_LT(thermal->x(), battery->x());
    EXPECT_LT(battery->x(), network->x());

    // Linux reports no purgeable space; a status that has some shows it
    // beside the file system.
    SystemStatus purgeable = fixtureStatus();
    // Changes the disk whose only fact above was its file system. Sizes count in thousands, so
    // 3,400,000,000 bytes read as 3.4 GB. at() throws if the fixture stops having a second disk.
    purgeable.disks->at(1).purgeable = 3'400'000'000;
    page.setState(stateWith(purgeable));
    // Looked up afresh because the pointers found earlier may not outlive setState. A count of 3
    // also shows that no former blocks linger in the card beside the new ones.
    const QList<DiskBlock*> purgeableDisks = card(page, "disks")->findChildren<DiskBlock*>();
    ASSERT_EQ(purgeableDisks.size(), 3);
    EXPECT_EQ(purgeableDisks[1]->facts(), (QStringList { QStringLiteral("ext4"), QStringLiteral("purgeable 3.4 GB") }));
}

// As many columns as fit, as long as the rows come out even: six tiles in
// two rows of three where four would fit.
TEST_F(OverviewScreenTest, TheTilesFlowIntoEvenRows)
{
    OverviewPage page(services());
    page.setState(stateWith(fixtureStatus()));
    // The narrowest page the workspace gives is about 690 wide (the window's
    // minimum less the sidebar); the Temperature, Battery and Network row
    // needs 656 of it, its figures never parting from their units.
    const std::pair<int, int> cases[] = { { 1000, 3 }, { 900, 3 }, { 700, 3 }, { 660, 2 } };
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        // The content keeps a margin of 20 at each side. A page of 700 thus leaves 660, enough for
        // three tiles of 200 with two gaps of 12 (624), while 660 leaves 620 and falls to two
        // columns. At 1000 four would fit, but six tiles would then end in a row of two, so three
        // are used.
        page.resize(width, 700);
        saveScreenshot(page, QStringLiteral("overview-width-%1").arg(width));
        EXPECT_EQ(page.tileColumns(), columns);
        const MetricTile* first = page.tile(Tile::health);
        const MetricTile* second = page.tile(Tile::freeSpace);
        // QRect::right() is x + width - 1, the last pixel inside the tile, so one more is
        // subtracted to get the bare gap. The same goes for bottom() in the check of the rows.
        EXPECT_EQ(second->x() - first->geometry().right() - 1, 12);
        EXPECT_EQ(second->y(), first->y());
        // The first tile of the second row sits 12 below the first row.
        const MetricTile* below = page.tile(static_cast<Tile>(columns));
        // The cast above takes a Tile's numeric value as its place in the flow: with 3 columns,
        // the tile of value 3 opens the second row. Giving the enum another order than the layout
        // would break this lookup.
        EXPECT_EQ(below->y() - first->geometry().bottom() - 1, 12);
        EXPECT_EQ(below->x(), first->x());
        // No sideways scrolling: the content never grows past the view.
        EXPECT_LE(page.findChild<QWidget*>(QStringLiteral("overview.content"))->width(), width);
    }
}

TEST_F(OverviewScreenTest, TheContentKeepsToAThousandWideCentredInAWiderWindow)
{
    OverviewPage page(services());
    page.setState(stateWith(fixtureStatus()));
    page.resize(1400, 760);
    saveScreenshots(page, QStringLiteral("overview-wide"));
    const QWidget* content = page.findChild<QWidget*>(QStringLiteral("overview.content"));
    const QWidget* canvas = page.findChild<QWidget*>(QStringLiteral("overview.canvas"));
    EXPECT_EQ(content->width(), OverviewPage::maximumContentWidth);
    // A page of 1400 has about 400 to spare, so roughly 200 belongs on each side, a little less if
    // a scroll bar takes its share. The tolerance of 1 below allows for an odd number of spare
    // pixels.
    const int left = content->x();
    const int right = canvas->width() - content->geometry().right() - 1;
    EXPECT_GT(left, 100);
    EXPECT_LE(std::abs(left - right), 1);
    // Narrower than the maximum, it fills the width.
    page.resize(900, 760);
    // A resize can leave layout requests in the queue. Delivering them here makes the geometry
    // read below belong to the new width and not to the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(content->x(), 0);
    EXPECT_EQ(content->width(), canvas->width());
    // The margin lies inside the content, so it stays at 20 even when the content fills the whole
    // canvas.
    EXPECT_EQ(page.tile(Tile::health)->mapTo(content, QPoint(0, 0)).x(), 20);
}

TEST_F(OverviewScreenTest, BeforeTheFirstSnapshotOnlyTheVolumeFiguresShow)
{
    OverviewPage page(services());
    page.setState(stateWith(std::nullopt));
    page.resize(1000, 760);
    saveScreenshots(page, QStringLiteral("overview-no-status"));

    EXPECT_EQ(page.greetingLabel()->text(), QStringLiteral("System overview"));
    EXPECT_FALSE(page.subtitleLabel()->isVisible());
    // Free space is left out because it does not depend on the status; it has its own checks
    // below.
    for (const Tile tile : { Tile::health, Tile::memory, Tile::cpu, Tile::disk, Tile::trash })
        EXPECT_EQ(page.tile(tile)->shownValue(), dash);
    EXPECT_EQ(page.tile(Tile::disk)->shownTitle(), QStringLiteral("System disk"));
    EXPECT_EQ(page.tile(Tile::health)->shownProgress(), std::nullopt);
    EXPECT_EQ(page.tile(Tile::health)->shownCaption(), std::nullopt);
    EXPECT_EQ(page.tile(Tile::trash)->shownCaption(), QStringLiteral("Waiting to be emptied"));
    EXPECT_EQ(page.tile(Tile::freeSpace)->shownValue(), QStringLiteral("388 GB"));
    EXPECT_DOUBLE_EQ(*page.tile(Tile::freeSpace)->shownProgress(), 0.388);
    EXPECT_TRUE(page.cards().isEmpty());

    // A refresh the user asked for: the subtitle says so, the indicator turns
    // and Refresh waits.
    OverviewState loading = stateWith(std::nullopt);
    loading.isLoadingStatus = true;
    page.setState(loading);
    saveScreenshot(page, QStringLiteral("overview-loading-light"));
    EXPECT_EQ(page.subtitleLabel()->text(), QStringLiteral("Reading system information…"));
    // isVisible() is true only if the widget's ancestors are shown too, so this check and the next
    // also need the page itself to be on show.
    EXPECT_TRUE(page.subtitleLabel()->isVisible());
    EXPECT_TRUE(page.loadingIndicator()->isVisible());
    EXPECT_FALSE(page.refreshAction()->isEnabled());
}

TEST_F(OverviewScreenTest, ASnapshotWithNothingInItShowsDashesAndNoCards)
{
    const SystemStatus empty = emptyListsStatus();
    for (const SystemStatus& status : { SystemStatus {}, empty }) {
        OverviewPage page(services());
        // Filled by hand because stateWith would add the volume figures, and the free space tile
        // would then show a value where a dash is expected.
        OverviewState state;
        state.status = status;
        page.setState(state);
        page.resize(920, 720);
        saveScreenshot(page, QStringLiteral("overview-empty-light"));
        EXPECT_EQ(page.greetingLabel()->text(), translated("this Mac"));
        EXPECT_TRUE(page.cards().isEmpty());
        for (const Tile tile : { Tile::health, Tile::freeSpace, Tile::memory, Tile::cpu, Tile::disk, Tile::trash })
            EXPECT_EQ(page.tile(tile)->shownValue(), dash);
    }
}

TEST_F(OverviewScreenTest, ThresholdsTintTheBars)
{
    OverviewPage page(services());
    page.setState(stateWith(strainedStatus()));
    page.resize(1000, 760);
    saveScreenshots(page, QStringLiteral("overview-strained-default"));

    EXPECT_EQ(page.tile(Tile::trash)->shownValue(), dash);
    // Taken from the page whose bars are grabbed below, so that the expected theme colours are
    // resolved for the same appearance as the drawn ones.
    const QPalette palette = page.palette();
    const std::pair<Tile, ThemeColor> tiles[] = {
        { Tile::health, ThemeColor::red },
        { Tile::memory, ThemeColor::orange },
        { Tile::cpu, ThemeColor::orange },
        { Tile::disk, ThemeColor::orange },
        { Tile::freeSpace, ThemeColor::green },
    };
    for (const auto& [tile, tint] : tiles) {
        // The fill's width is worked out from the fraction: a bar 200 wide at 0.9 has a fill of
        // 180 and is sampled at 90. The pointer is asserted because the next check dereferences
        // it.
        auto* bar = page.tile(tile)->findChild<LinearProgress*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(isNear(fillColor(*bar, bar->width() * bar->fraction()), themeColor(tint, palette)))
            << static_cast<int>(tile);
    }

    const QList<DiskBlock*> disks = card(page, "disks")->findChildren<DiskBlock*>();
    ASSERT_EQ(disks.size(), 3);
    const std::pair<int, ThemeColor> bars[]
        = { { 0, ThemeColor::accent }, { 1, ThemeColor::orange }, { 2, ThemeColor::orange } };
    for (const auto& [index, tint] : bars) {
        // This kind of bar reports the width of its fill itself, so nothing has to be derived from
        // a fraction.
        ProportionBar* bar = disks[index]->bar();
        EXPECT_TRUE(isNear(fillColor(*bar, bar->fillWidth()), themeColor(tint, palette))) << index;
    }
    const QList<DetailRow*> rows = card(page, "hardware")->findChildren<DetailRow*>();
    // Asserted and not just expected, since last() must not be called on an empty list.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.last()->shownLabel(), QStringLiteral("Zombie processes"));
    EXPECT_EQ(rows.last()->shownValue(), QStringLiteral("2"));
}

TEST_F(OverviewScreenTest, AStatusErrorOffersToTryAgain)
{
    OverviewPage page(services());
    // Connected before the page gets its state, so that a request raised merely by showing the
    // error would be counted too and spoil the total of 1.
    QSignalSpy refreshes(&page, &OverviewPage::refreshRequested);
    OverviewState state = stateWith(fixtureStatus());
    state.statusError = QStringLiteral("The process table could not be read.");
    page.setState(state);
    page.resize(1000, 760);
    saveScreenshot(page, QStringLiteral("overview-status-error-light"));

    InlineMessage* message = page.errorMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->kind(), InlineMessageKind::error);
    EXPECT_EQ(message->shownTitle(), QStringLiteral("Could not read the system status"));
    EXPECT_EQ(message->shownMessage(), QStringLiteral("The process table could not be read."));
    // Between the header and the tiles.
    EXPECT_LT(message->y(), page.tile(Tile::health)->mapTo(message->parentWidget(), QPoint(0, 0)).y());
    // The label and the tile may sit in other parents than the message, so their positions are
    // mapped into the message's parent before they are compared.
    EXPECT_GT(message->y(), page.greetingLabel()->mapTo(message->parentWidget(), QPoint(0, 0)).y());
    message->actionButton()->click();
    EXPECT_EQ(refreshes.size(), 1);

    // "Try again" stays usable during a run; Refresh does not.
    state.isRunning = true;
    // The message is asked for again after this call, so the checks hold whether the page keeps
    // the old widget or builds another.
    page.setState(state);
    EXPECT_FALSE(page.refreshAction()->isEnabled());
    EXPECT_TRUE(page.errorMessage()->actionButton()->isEnabled());
    // A disabled QAction does not emit triggered, so the count stays at the 1 left by the click on
    // "Try again".
    page.refreshAction()->trigger();
    EXPECT_EQ(refreshes.size(), 1);

    state.statusError.reset();
    page.setState(state);
    EXPECT_EQ(page.errorMessage(), nullptr);
}

TEST_F(OverviewScreenTest, ALongListScrollsAndTheCardsFollowANewSnapshot)
{
    OverviewPage page(services());
    page.setState(stateWith(fixtureStatus()));
    page.resize(920, 720);
    saveScreenshot(page, QStringLiteral("overview-fixture-scrolled-light"));
    QScrollBar* scrollBar = page.scrollArea()->verticalScrollBar();
    // A maximum of 0 would mean that everything fits, and going to the bottom would then show
    // nothing new.
    EXPECT_GT(scrollBar->maximum(), 0);
    scrollBar->setValue(scrollBar->maximum());
    saveScreenshot(page, QStringLiteral("overview-fixture-bottom-light"));
    // The scrolling ends 20 below the last card, not at a height the tiles
    // would need in one column.
    const QWidget* content = page.findChild<QWidget*>(QStringLiteral("overview.content"));
    // The battery card stands for the last row, which it shares with Temperature and Network. Its
    // height is added through QPoint(0, height), one past its last pixel row, so the difference is
    // the bare margin without a correction by one.
    const Card* last = card(page, "battery");
    EXPECT_EQ(content->height() - last->mapTo(content, QPoint(0, last->height())).y(), 20);

    SystemStatus next = fixtureStatus();
    // An emptied list has to remove its card just as an unset optional does: this one drops Heavy
    // processes, the next two drop Battery and Temperature. The shortened process list keeps its
    // card, with 3 rows where there were 12.
    next.processAlerts->clear();
    next.batteries.reset();
    next.thermal.reset();
    next.topProcesses->resize(3);
    page.setState(stateWith(next));
    EXPECT_EQ(cardTitles(page),
        (QStringList { QStringLiteral("Hardware"), QStringLiteral("Disks"), QStringLiteral("Top processes"),
            QStringLiteral("Network") }));
    EXPECT_EQ(card(page, "processes")->findChildren<ProcessRow*>().size(), 3);
    // Alone in its row, the Network card takes the full width.
    EXPECT_EQ(card(page, "network")->width(), card(page, "disks")->width());
}

} // namespace
} // namespace vexo::uitest
