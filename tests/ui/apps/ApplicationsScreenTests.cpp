/*
 * Drives the Applications screen the way a user does and compares what its widgets show with what
 * the model holds. Most tests call showScreen() first, which loads the list, then inspect() to
 * fill the detail column with a header, a leftovers card and an action bar, and then click or
 * type. Ticks and the bundle toggle live in the model, so the tests read them there as well as
 * from the boxes. Two tests need no screen: they build rows and headers straight from made-up
 * values to pin down size texts and line wrapping.
 */
#include "ui/apps/ApplicationsFixture.h"

#include "doubles/FakeAppIcons.h"
#include "qtsupport/EventLoop.h"
#include "ui/apps/AppValues.h"
#include "ui/harness/Pixels.h"

#include "app/model/Texts.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/ApplicationHeaderCard.h"
#include "app/ui/apps/InstalledAppDelegate.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/apps/TintedButton.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace vexo::uitest::apps {
namespace {

using namespace ui::apps;

// Delta stands before Cinder, which name order alone would not give, so size has to decide there.
// Maps, the system's application, closes the list whatever its size.
TEST_F(ApplicationsScreenTest, ListsTheApplicationsUserOnesFirstBySizeWithTiesInNameOrder)
{
    showScreen();
    ApplicationColumn* column = screen().appColumn();
    EXPECT_EQ(column->content(), ApplicationColumn::Content::list);
    EXPECT_EQ(listedNames(), (std::vector<std::string> { "Atlas", "Delta", "Cinder", "Ember", "Maps" }));
    EXPECT_EQ(column->footerText(), QStringLiteral("5 of 5 applications"));
    // Loading the list chooses nothing by itself: until a row is clicked, the detail column shows
    // its empty state.
    EXPECT_FALSE(screen().detailColumn()->showsChoice());
    EXPECT_EQ(screen().detailColumn()->emptyState()->shownTitle(), QStringLiteral("Choose an application"));

    const InstalledApp& maps = column->listModel()->app(rowOf("Maps"));
    const InstalledAppRow mapsRow(maps, false);
    EXPECT_TRUE(mapsRow.showsBadge());
    EXPECT_EQ(mapsRow.badgeText(), translated("macOS"));
    EXPECT_DOUBLE_EQ(mapsRow.opacity(), 0.65);
    EXPECT_EQ(mapsRow.versionText(), QStringLiteral("v3.0"));
    const InstalledAppRow cinderRow(column->listModel()->app(rowOf("Cinder")), false);
    EXPECT_FALSE(cinderRow.showsBadge());
    // An application without a version gives nullopt, not an empty text or a bare "v".
    EXPECT_EQ(cinderRow.versionText(), std::nullopt);
    EXPECT_DOUBLE_EQ(cinderRow.opacity(), 1.0);
}

TEST_F(ApplicationsScreenTest, TheListShowsTheDesktopsIconsAndTilesOnlyWhereThereAreNone)
{
    showScreen();
    ApplicationColumn* column = screen().appColumn();
    const InstalledApp& atlas = column->listModel()->app(rowOf("Atlas"));
    // The pixel search below compares exactly, so this colour must not turn up anywhere else in
    // the column. A shade used by the theme would let the test pass without the icon.
    const QColor planted(0x12, 0xA0, 0x3C);
    fixture.appIcons->planted.insert(QString::fromStdString(atlas.url), planted);
    // Showing the screen may already have asked for icons. Clearing the record here means that
    // only what the grab below asks for is counted.
    fixture.appIcons->asked.clear();
    // The grab paints the column on the spot, and that painting is what asks for the icons. The
    // colour therefore has to be planted before this line.
    const QImage image = column->grab().toImage();
    // Every listed application is asked for; Atlas's own icon is drawn.
    for (const std::string& name : listedNames())
        EXPECT_TRUE(fixture.appIcons->asked.contains(QString::fromStdString(column->listModel()->app(rowOf(name)).url)))
            << name;
    // One pixel of the planted colour is enough. Both loop conditions test the flag, so the search
    // stops at the first match instead of going on to overwrite it with false.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixelColor(x, y) == planted;
    }
    EXPECT_TRUE(drawn);
}

TEST_F(ApplicationsScreenTest, TheFilterTrimsSpacesAndMatchesNamesAndIdentifiersInAnyCase)
{
    showScreen();
    // Three spaces trim down to an empty filter, which lists everything, and "  DELTA " finds
    // Delta in spite of both its spaces and its case. A filter that matches nothing gives an empty
    // list.
    const struct {
        QString text;
        std::vector<std::string> listed;
    } cases[] = {
        { QStringLiteral("   "), { "Atlas", "Delta", "Cinder", "Ember", "Maps" } },
        { QStringLiteral("  DELTA "), { "Delta" } },
        // No name holds "example"; Cinder has no identifier to match.
        { QStringLiteral("example"), { "Atlas", "Delta", "Ember" } },
        { QStringLiteral("com.apple"), { "Maps" } },
        { QStringLiteral("zzz"), {} },
    };
    // The cases share one screen, so each text has to replace the one typed before it. If the
    // texts added up, "example" would follow "DELTA" and match nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        typeFilter(c.text);
        EXPECT_EQ(listedNames(), c.listed);
        // Only the first number follows the filter; the total stays at all the applications found.
        // For "zzz" the footer reads "0 of 5 applications".
        EXPECT_EQ(screen().appColumn()->footerText(),
            QStringLiteral("%1 of 5 applications").arg(static_cast<qsizetype>(c.listed.size())));
    }
}

TEST_F(ApplicationsScreenTest, InspectingShowsTheHeaderAndTicksOnlyCertainAllowedLeftovers)
{
    showScreen();
    inspect("Atlas");
    RemovalDetailColumn* detail = screen().detailColumn();
    // The rest of the test reads the header, the card and the bar through pointers, so it stops
    // here if there is no choice to show.
    ASSERT_TRUE(detail->showsChoice());
    ApplicationHeaderCard* header = detail->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->nameLabel()->text(), QStringLiteral("Atlas"));
    EXPECT_EQ(header->identifierLabel()->text(), QStringLiteral("com.example.atlas"));
    EXPECT_EQ(header->detailRow(QStringLiteral("Location"))->shownValue(), QString::fromStdString(atlasBundle()));
    EXPECT_EQ(header->detailRow(QStringLiteral("Version"))->shownValue(), QStringLiteral("2.4.1"));
    EXPECT_NE(header->detailRow(QStringLiteral("Size on disk")), nullptr);
    EXPECT_EQ(header->systemNote(), nullptr);
    // The chosen row carries the chevron; no other row does.
    InstalledAppListModel* rows = screen().appColumn()->listModel();
    // Comparing each row with the position of Atlas checks both sides at once: that row must be
    // chosen, and a second chosen row fails as well.
    for (int row = 0; row < rows->rowCount(); ++row)
        EXPECT_EQ(rows->isChosen(row), row == rowOf("Atlas")) << row;

    LeftoversCard* leftovers = detail->leftovers();
    EXPECT_EQ(leftovers->content(), LeftoversCard::Content::candidates);
    EXPECT_EQ(leftovers->countText(), QStringLiteral("4 locations found"));
    EXPECT_TRUE(leftovers->bundleToggle()->isChecked());
    ASSERT_EQ(leftovers->rows().size(), 4);

    // Three outcomes are covered. A match by application ID that may be removed starts ticked, one
    // matched by name can be ticked but starts clear, and a protected path is neither ticked nor
    // open to ticking and says why.
    const struct {
        std::string path;
        bool ticked;
        bool enabled;
        std::optional<QString> leftAlone;
    } expected[] = {
        { atlasCache(), true, true, std::nullopt },
        { atlasPreferences(), true, true, std::nullopt },
        { atlasSupport(), false, true, std::nullopt },
        { atlasLogs(), false, false, QStringLiteral("Left alone: Listed in your protected paths.") },
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        LeftoverRow* row = leftoverRow(e.path);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isTicked(), e.ticked);
        EXPECT_EQ(row->checkBox()->isEnabled(), e.enabled);
        // Dimming follows whether the candidate may be removed, not whether it is ticked: the
        // support folder starts clear and still has full opacity.
        EXPECT_DOUBLE_EQ(row->opacity(), e.enabled ? 1.0 : 0.6);
        // A row without the label counts as nullopt, so this one comparison catches a missing
        // label, an unwanted one and a wrong text.
        EXPECT_EQ(row->leftAloneLabel() ? std::optional(row->leftAloneLabel()->text()) : std::nullopt, e.leftAlone);
        EXPECT_EQ(row->pathLabel()->text(), QString::fromStdString(e.path));
    }
    EXPECT_EQ(leftoverRow(atlasSupport())->detailLabel()->text(),
        QStringLiteral(
            "Application support data (by name)  ·  Matched by name — verify before removing  ·  1 file"));
    EXPECT_EQ(leftoverRow(atlasCache())->detailLabel()->text(),
        QStringLiteral("Cache  ·  Matched by application ID  ·  2 files"));
    // Every path has room for the lines it wraps into.
    test::processPostedEvents();
    // The needed height depends on the width the layout finally gives the label, so the posted
    // layout events have to run before this is measured. A lower height would cut off the last
    // line of a wrapped path.
    for (const LeftoverRow* row : leftovers->rows())
        EXPECT_GE(row->pathLabel()->height(), row->pathLabel()->heightForWidth(row->pathLabel()->width()));
    // The last row has no divider after it.
    EXPECT_TRUE(leftovers->hasDividerAfter(leftovers->rows().front()));
    EXPECT_FALSE(leftovers->hasDividerAfter(leftovers->rows().back()));

    RemovalActionBar* bar = detail->actionBar();
    // The three are the application's own bundle and the two ticked leftovers, the cache and the
    // preferences.
    EXPECT_EQ(bar->titleText(), QStringLiteral("3 items selected"));
    // The text starts with the size of the selection, which this test does not fix, so only its
    // ending is compared.
    EXPECT_TRUE(bar->detailText().endsWith(QStringLiteral(" · moved to the Trash, so you can put it back")));
    EXPECT_EQ(bar->moveButton()->title(), QStringLiteral("Move Atlas to Trash"));
    EXPECT_TRUE(bar->moveButton()->isEnabled());
    EXPECT_EQ(bar->moveButton()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    EXPECT_FALSE(bar->showsProgress());
}

// The list row, the header and the leftover rows give sizes in one unit per
// range: KB below 1,000,000 bytes, MB below 1,000,000,000, GB above.
TEST(ApplicationSizesTest, RowsHeaderAndLeftoversChangeUnitAtAMillionAndABillionBytes)
{
    // The values sit right at the edges. 999,999 bytes round to 1,000 KB and keep that unit,
    // because the unit is chosen from the bytes and not from the rounded number; one byte more
    // gives "1 MB".
    const struct {
        std::int64_t bytes;
        QString text;
    } cases[] = {
        { 999'999, QStringLiteral("1,000 KB") },
        { 1'000'000, QStringLiteral("1 MB") },
        { 1'000'000'000, QStringLiteral("1 GB") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const InstalledApp app = makeApp({ .name = "Atlas", .bytes = c.bytes });
        EXPECT_EQ(InstalledAppRow(app, false).sizeText(), c.text);
        // The header is given this object, so it is declared first and is destroyed after the
        // header.
        const NoAppIcons icons;
        const ApplicationHeaderCard header(app, icons);
        EXPECT_EQ(header.detailRow(QStringLiteral("Size on disk"))->shownValue(), c.text);
        const LeftoverRow leftover(makeCandidate({ .path = "/home/a/Library/Caches/atlas", .bytes = c.bytes }), true);
        EXPECT_EQ(leftover.sizeLabel()->text(), c.text);
    }
}

TEST(LeftoverRowTest, APathTooLongForOneLineGetsItsSecondLine)
{
    // The window is on the stack and owns the rest: the layout is its child, and adding the row to
    // the layout makes the row its child too. Neither may be deleted by hand.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const std::string path
        = "/home/someone/Library/Application Support/com.example.atlas/Caches/Some Rather Long Folder";
    auto* row = new LeftoverRow(makeCandidate({ .path = path, .bytes = 4096 }), true);
    layout->addWidget(row);
    // The stretch takes up the spare height of the window. Without it the row could be pulled
    // taller than its text needs, and the exact height check at the end would fail.
    layout->addStretch(1);
    // The path has to be too long for one line at this width yet fit in two. A change to the width
    // or to the path can change the number of lines expected below.
    window.resize(320, 200);
    window.show();
    // Wrapping depends on the real width, so the window must be on the screen and its layout
    // events handled before any line is counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::processPostedEvents();
    const ui::ElidingLabel* label = row->pathLabel();
    EXPECT_EQ(label->displayedLines().size(), 2);
    EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
}

TEST_F(ApplicationsScreenTest, OnlyTheChosenRowIsOnTheAccentTint)
{
    showScreen();
    inspect("Delta");
    ApplicationListView* list = screen().appColumn()->listView();
    // The viewport is grabbed rather than the whole list because visualRect() answers in viewport
    // coordinates. With the list's frame in the picture, the sampled points would be shifted.
    const QImage image = list->viewport()->grab().toImage();
    const QColor window = ui::themeColor(ui::ThemeColor::windowBackground, list->palette());
    // The tint is the accent colour at 14 percent, so it never appears as such on the screen. The
    // colour to expect is the tint blended over the window background, worked out where the sample
    // is compared.
    const QColor tint = ui::withOpacity(ui::themeColor(ui::ThemeColor::accent, list->palette()), 0.14);
    // Inside the row, left of its icon.
    const auto sample = [&](const std::string& name) {
        const QRect row = list->visualRect(list->model()->index(rowOf(name), 0));
        return image.pixelColor(row.left() + InstalledAppDelegate::listInset + 3, row.center().y());
    };
    EXPECT_TRUE(isNear(sample("Delta"), blended(tint, window))) << sample("Delta").name().toStdString();
    // Atlas stands in for the rows that are not chosen: its background has to be the plain window
    // colour, without any tint.
    EXPECT_TRUE(isNear(sample("Atlas"), window)) << sample("Atlas").name().toStdString();
}

TEST_F(ApplicationsScreenTest, TicksFollowTheCheckBoxesSelectAllClearAndTheBundleToggle)
{
    showScreen();
    inspect("Atlas");
    LeftoversCard* leftovers = screen().detailColumn()->leftovers();
    RemovalActionBar* bar = screen().detailColumn()->actionBar();

    // The support folder starts clear, so the first click takes the selection from three items to
    // four, and the second click takes it back out.
    clickCheckBox(leftoverRow(atlasSupport())->checkBox());
    EXPECT_TRUE(model().selectedUninstallCandidateIDs().contains(atlasSupport()));
    EXPECT_EQ(bar->titleText(), QStringLiteral("4 items selected"));
    clickCheckBox(leftoverRow(atlasSupport())->checkBox());
    EXPECT_FALSE(model().selectedUninstallCandidateIDs().contains(atlasSupport()));
    // A refused candidate's box cannot be clicked.
    clickCheckBox(leftoverRow(atlasLogs())->checkBox());
    EXPECT_FALSE(model().selectedUninstallCandidateIDs().contains(atlasLogs()));

    // Clear empties the set of chosen leftovers only. The bundle has a flag of its own in the
    // model, which is why one item remains afterwards.
    QTest::mouseClick(leftovers->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(model().selectedUninstallCandidateIDs().empty());
    for (LeftoverRow* row : leftovers->rows())
        EXPECT_FALSE(row->isTicked());
    // Only the bundle is left.
    EXPECT_EQ(bar->titleText(), QStringLiteral("1 item selected"));

    // With the leftovers already cleared, dropping the bundle leaves nothing to move. The size
    // then reads "Zero KB" and the button must be disabled.
    clickCheckBox(leftovers->bundleToggle());
    EXPECT_FALSE(model().includeApplicationBundle());
    EXPECT_EQ(bar->titleText(), QStringLiteral("Nothing selected"));
    EXPECT_EQ(bar->detailText(), QStringLiteral("Zero KB · moved to the Trash, so you can put it back"));
    EXPECT_FALSE(bar->moveButton()->isEnabled());

    // Select all takes the match by name too, which is not ticked by default, but neither the
    // refused logs nor the bundle switched off above. That makes three: the cache, the preferences
    // and the support folder.
    QTest::mouseClick(leftovers->selectAllButton(), Qt::LeftButton);
    EXPECT_TRUE(leftoverRow(atlasSupport())->isTicked());
    EXPECT_FALSE(leftoverRow(atlasLogs())->isTicked());
    EXPECT_EQ(bar->titleText(), QStringLiteral("3 items selected"));

    // Clicking the chosen row again inspects it again: the model's ticks and the toggle come back.
    inspect("Atlas");
    // The card and its toggle outlive a second inspection, so the pointers taken at the start
    // still serve. The rows are looked up afresh by path.
    EXPECT_TRUE(leftovers->bundleToggle()->isChecked());
    EXPECT_FALSE(leftoverRow(atlasSupport())->isTicked());
    EXPECT_TRUE(leftoverRow(atlasCache())->isTicked());
}

TEST_F(ApplicationsScreenTest, ASystemApplicationWithoutLeftoversOffersNothingToRemove)
{
    showScreen();
    inspect("Maps");
    RemovalDetailColumn* detail = screen().detailColumn();
    ASSERT_NE(detail->header()->systemNote(), nullptr);
    EXPECT_EQ(detail->header()->systemNote()->shownTitle(), translated("This application is part of macOS"));
    EXPECT_EQ(detail->leftovers()->content(), LeftoversCard::Content::nothingFound);
    // isHidden() is true only for a widget that was itself hidden, while isVisible() is also false
    // when a parent is hidden. Either way of taking the toggle off the screen is accepted.
    EXPECT_TRUE(detail->leftovers()->bundleToggle()->isHidden() || !detail->leftovers()->bundleToggle()->isVisible());
    // The application itself must not be counted here: with no leftovers either, the selection is
    // empty and the button stays disabled.
    EXPECT_EQ(detail->actionBar()->titleText(), QStringLiteral("Nothing selected"));
    EXPECT_FALSE(detail->actionBar()->moveButton()->isEnabled());

    // A user application without leftovers offers the bundle alone.
    inspect("Ember");
    EXPECT_EQ(detail->header()->systemNote(), nullptr);
    EXPECT_EQ(detail->leftovers()->content(), LeftoversCard::Content::nothingFound);
    EXPECT_EQ(detail->actionBar()->titleText(), QStringLiteral("1 item selected"));
    EXPECT_TRUE(detail->actionBar()->moveButton()->isEnabled());

    // Closing the header clears the choice in the model, and the detail column follows by going
    // back to its empty state.
    QTest::mouseClick(detail->header()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(model().uninstallApp(), std::nullopt);
    EXPECT_FALSE(detail->showsChoice());
}

TEST_F(ApplicationsScreenTest, AChosenApplicationFilteredOutKeepsItsDetailsWithNoRowHighlighted)
{
    showScreen();
    inspect("Delta");
    // The filter works on the list alone. The choice is held by the model, so hiding the row of
    // Delta must not close its details.
    typeFilter(QStringLiteral("atlas"));
    EXPECT_EQ(listedNames(), std::vector<std::string> { "Atlas" });
    // Atlas is the only row left, so looking at row 0 covers the whole list. The highlight must
    // not pass to whichever row takes the place of the chosen one.
    EXPECT_FALSE(screen().appColumn()->listModel()->isChosen(0));
    EXPECT_TRUE(screen().detailColumn()->showsChoice());
    EXPECT_EQ(screen().detailColumn()->header()->nameLabel()->text(), QStringLiteral("Delta"));
}

TEST_F(ApplicationsScreenTest, AnEmptyDiscoveryShowsTheModelsMessageAndZeroCounts)
{
    // The folders have to go before the screen is shown, because showing it is what starts the
    // discovery. Between them they hold all the applications of the fixture.
    std::filesystem::remove_all(fixture.root().toStdString() + "/Applications");
    std::filesystem::remove_all(fixture.root().toStdString() + "/System");
    std::filesystem::remove_all(fixture.home().toStdString() + "/Applications");
    showScreen();
    ApplicationColumn* column = screen().appColumn();
    EXPECT_EQ(column->content(), ApplicationColumn::Content::message);
    ASSERT_NE(column->message(), nullptr);
    EXPECT_EQ(column->message()->shownTitle(),
        QStringLiteral("No applications were found: no AppImages, no Flatpak applications and no programs installed in your "
                       "home folder."));
    EXPECT_EQ(column->footerText(), QStringLiteral("0 of 0 applications"));
}

TEST_F(ApplicationsScreenTest, EveryShowingLoadsTheListAgainWithASpinnerMeanwhile)
{
    auto& engine = *fixture.engine;
    showScreen();
    EXPECT_EQ(engine.started(EngineCall::discovery), 1);

    // The hold must be in place before the screen is shown again. Otherwise the second discovery
    // could finish before the spinner is looked at.
    engine.hold(EngineCall::discovery);
    screen().hide();
    screen().show();
    // One held call proves that the second showing did start a discovery, and that it is still
    // waiting when the loading state is checked.
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::discovery).size() == 1; }));
    EXPECT_EQ(screen().appColumn()->content(), ApplicationColumn::Content::loading);
    engine.releaseAll();
    ASSERT_TRUE(test::spinUntil([this] { return !model().isLoadingApps(); }));
    EXPECT_EQ(screen().appColumn()->content(), ApplicationColumn::Content::list);
    // Two showings give exactly two discoveries, so nothing else may start one, not even the end
    // of a load.
    EXPECT_EQ(engine.started(EngineCall::discovery), 2);
}

TEST_F(ApplicationsScreenTest, AnyRunShowsItsTitleAndStopInPlaceOfTheButton)
{
    showScreen();
    inspect("Ember");
    RemovalActionBar* bar = screen().detailColumn()->actionBar();
    // The run is started on the model directly and has nothing to do with Ember. The bar must show
    // it all the same, since it follows the model's run and not only removals of its own.
    const std::optional<AppModel::RunContext> run = model().beginRun(QStringLiteral("Cleanup"), {});
    ASSERT_TRUE(run.has_value());
    EXPECT_TRUE(bar->showsProgress());
    EXPECT_TRUE(bar->moveButton()->isHidden());
    EXPECT_EQ(bar->runningText(), QStringLiteral("Cleanup"));

    // Stop only asks: it raises the run's cancel flag and adds a line to the log. The button is
    // expected back after completeRun() below, when the run has really ended.
    QTest::mouseClick(bar->stopButton(), Qt::LeftButton);
    EXPECT_TRUE(run->flag->isCancelled());
    EXPECT_EQ(model().log().back().text,
        QStringLiteral("Stopping — the current location is finished first, then the run ends."));
    model().completeRun(*run, 0);
    EXPECT_FALSE(bar->showsProgress());
    EXPECT_FALSE(bar->moveButton()->isHidden());
}

} // namespace
} // namespace vexo::uitest::apps
