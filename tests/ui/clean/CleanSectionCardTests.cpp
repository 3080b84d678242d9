/*
 * Checks how one section of a cleanup report becomes a card, and how the list of sections keeps,
 * drops and rebuilds such cards. A sample report is shared with the cards by pointer; a section
 * number and a list of item numbers choose what a card shows. The results are read back through
 * the header button, the row model and the row menu, and in one test from the pixels of a
 * screenshot.
 */
#include "app/model/Texts.h"
#include "app/ui/clean/CleanFilter.h"
#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/clean/CleanSectionModel.h"
#include "app/ui/clean/CleanSectionsList.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/widgets/FullHeightListView.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "ui/clean/ReportFixtures.h"
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

namespace vexo::uitest {
namespace {

using namespace ui;

class CleanSectionCardTest : public UiTest {
protected:
    // A test may put another report here, but only before calling card(), which hands over the
    // pointer as it is then.
    std::shared_ptr<const CleanReport> report = std::make_shared<const CleanReport>(sampleReport());

    // The item numbers are positions in the section's own items, while row numbers are positions
    // in the list given here: with { 0, 3 }, row 1 is item 3. The card gets no parent, so the
    // returned pointer is what owns it.
    std::unique_ptr<CleanSectionCard> card(std::size_t section, std::vector<std::size_t> items)
    {
        auto made = std::make_unique<CleanSectionCard>(report, section, std::move(items), model().fileActions());
        made->setFixedWidth(560);
        return made;
    }

    static QStringList rowTexts(const CleanSectionCard& card)
    {
        QStringList texts;
        const CleanSectionModel& rows = *card.rowModel();
        for (int row = 0; row < rows.rowCount(); ++row)
            texts.push_back(rows.data(rows.index(row), Qt::DisplayRole).toString());
        return texts;
    }

    static QStringList actionTexts(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts.push_back(action->text());
        return texts;
    }
};

TEST_F(CleanSectionCardTest, TheCountIsTheListedItemsAndTheHeaderOpensAndCloses)
{
    const auto caches = card(0, { 0, 2 });
    EXPECT_EQ(caches->headerButton()->countText(), QStringLiteral("2"));
    EXPECT_EQ(rowTexts(*caches), (QStringList { QStringLiteral("Chrome"), QStringLiteral("fontconfig") }));
    // Planned and cleaned bytes only: 52.4 MB and 3.1 MB.
    EXPECT_EQ(caches->plannedText(), QStringLiteral("55.5 MB"));
    EXPECT_TRUE(caches->isExpanded());
    EXPECT_EQ(caches->headerButton()->chevronSymbol(), QStringLiteral("chevron.down"));

    caches->headerButton()->click();
    EXPECT_FALSE(caches->isExpanded());
    // The card is not shown in this test, so isVisible() would be false in either state.
    // isVisibleTo() tells instead whether the list would appear if the card did.
    EXPECT_FALSE(caches->rowList()->isVisibleTo(caches.get()));
    EXPECT_EQ(caches->headerButton()->chevronSymbol(), QStringLiteral("chevron.right"));
    caches->headerButton()->click();
    EXPECT_TRUE(caches->rowList()->isVisibleTo(caches.get()));

    caches->setItems(report, 0, { 3 });
    EXPECT_EQ(caches->headerButton()->countText(), QStringLiteral("1"));
    EXPECT_EQ(rowTexts(*caches), QStringList { QStringLiteral("pip") });
}

TEST_F(CleanSectionCardTest, NotesComeFirstAndAnEmptySectionSaysSo)
{
    const auto logs = card(1, {});
    // The note takes up a row but is no item, which is why the count below is 0 while the model
    // has one row.
    EXPECT_EQ(rowTexts(*logs), QStringList { QStringLiteral("Nothing to clean here.") });
    EXPECT_EQ(logs->rowModel()->kind(0), CleanSectionModel::RowKind::note);
    EXPECT_EQ(logs->headerButton()->countText(), QStringLiteral("0"));
    EXPECT_TRUE(logs->plannedText().isEmpty());

    const auto trash = card(2, {});
    EXPECT_EQ(rowTexts(*trash), QStringList { QStringLiteral("Nothing to do in this category.") });
    EXPECT_EQ(trash->rowModel()->kind(0), CleanSectionModel::RowKind::nothingToDo);
    // A row without an item yields null rather than an empty menu, so a caller has to check before
    // using the result.
    EXPECT_EQ(trash->makeRowMenu(0, trash.get()), nullptr);
}

TEST_F(CleanSectionCardTest, TheRowMenuRevealsCopiesThePathAndCopiesTheLine)
{
    CleanReport withoutPath = sampleReport();
    withoutPath.sections[0].items[3].path.reset();
    report = std::make_shared<const CleanReport>(withoutPath);
    const auto caches = card(0, { 0, 3 });

    std::unique_ptr<QMenu> chrome(caches->makeRowMenu(0, nullptr));
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(actionTexts(*chrome),
        (QStringList { translated("Show in Finder"), QStringLiteral("Copy path"), QStringLiteral("Copy line") }));
    chrome->actions()[0]->trigger();
    EXPECT_EQ(fixture.fileActions->revealed(), QStringList { QStringLiteral("/home/ann/.cache/google-chrome") });
    chrome->actions()[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/home/ann/.cache/google-chrome"));
    chrome->actions()[2]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Chrome — 52.4 MB"));

    // Without a path only the line can be copied; a size of 0 reads as a dash.
    std::unique_ptr<QMenu> pip(caches->makeRowMenu(1, nullptr));
    EXPECT_EQ(actionTexts(*pip), QStringList { QStringLiteral("Copy line") });
    pip->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pip — —"));
}

TEST_F(CleanSectionCardTest, RowsAreDrawnWithTheirStateDots)
{
    const auto caches = card(0, { 0, 1, 2, 3 });
    const QImage image = saveScreenshot(*caches, QStringLiteral("clean-section-card"));
    const FullHeightListView& rows = *caches->rowList();
    // The list is as tall as its rows: nothing is scrolled away.
    EXPECT_EQ(rows.height(), rows.contentHeight(rows.width()));
    // visualRect() speaks in the list's coordinates and the screenshot in the card's, so each row
    // position is shifted by the list's place in the card.
    const QPoint origin = rows.mapTo(caches.get(), QPoint(0, 0));
    const std::pair<int, ThemeColor> dots[] = { { 0, ThemeColor::accent }, { 3, ThemeColor::orange } };
    for (const auto& [row, color] : dots) {
        // The row's content keeps room at its sides for the focus ring.
        const QRect rect = rowContentRect(rows.visualRect(caches->rowModel()->index(row)));
        // The sampled point lies 3 to the right of and 9 below the content's top left corner. With
        // the list at (0, 30) and the content at (8, 40) in it, that is (11, 79) in the card, read
        // directly as a pixel of the image.
        const QPoint centre = origin + rect.topLeft() + QPoint(3, 6 + 3);
        const QColor expected = themeColor(color, caches->palette());
        EXPECT_TRUE(isNear(image.pixelColor(centre), expected, 30))
            << row << ": " << image.pixelColor(centre).name().toStdString() << " against "
            << expected.name().toStdString();
    }
}

TEST_F(CleanSectionCardTest, ACardKeepsItsStateOnlyWhileItsSectionStaysListed)
{
    CleanSectionsList list(model().fileActions());
    list.showSections(report, listedSections(*report, {}));
    ASSERT_EQ(list.cards().size(), 2u);
    EXPECT_EQ(list.emptyText(), nullptr);
    // Kept to compare addresses: an equal pointer, together with the closed state, shows that the
    // card was reused and not rebuilt. It must not be used once the section has left the list.
    CleanSectionCard* caches = list.cards()[0];
    caches->setExpanded(false);

    // Still listed: the same card, still closed, with fewer rows.
    list.showSections(report, listedSections(*report, CleanFilter { "chrome", {}, false }));
    ASSERT_EQ(list.cards().size(), 1u);
    EXPECT_EQ(list.cards()[0], caches);
    EXPECT_FALSE(caches->isExpanded());
    EXPECT_EQ(caches->headerButton()->countText(), QStringLiteral("1"));

    list.showSections(report, listedSections(*report, CleanFilter { "nothing like it", {}, false }));
    EXPECT_TRUE(list.cards().empty());
    ASSERT_NE(list.emptyText(), nullptr);
    EXPECT_EQ(list.emptyText()->text(), QStringLiteral("No items match the current filter."));

    // Listed again, the section gets a new card, open.
    list.showSections(report, listedSections(*report, {}));
    // The old address is not compared here, since a new card could be given the memory of the old
    // one; being open again is what tells them apart.
    ASSERT_EQ(list.cards().size(), 2u);
    EXPECT_TRUE(list.cards()[0]->isExpanded());

    // A report without sections gets another text than a filter that matches nothing, though both
    // leave the list without cards.
    list.showSections(std::make_shared<const CleanReport>(), {});
    EXPECT_EQ(list.emptyText()->text(), translated("Nothing to clean. Your Mac is already tidy."));
}

} // namespace
} // namespace vexo::uitest
