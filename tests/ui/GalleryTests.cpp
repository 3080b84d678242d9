/*
 * Lays out the shared widgets on a page and saves pictures of it, to be judged by eye: the tests
 * themselves assert nothing about the result. Each one calls page() first, fills the column
 * through add() and ends with render(), which writes the pictures under a name starting with
 * "gallery-". The fixture holds the page and its column between those calls. Widgets are created
 * with plain new and pass to the page through Qt's parent and child ownership.
 */
#include "ui/harness/UiTest.h"

#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/ProportionBar.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

// Renders every shared component in each of its states, and every symbol,
// light and dark, for review.
namespace vexo::uitest {
namespace {

using namespace ui;

// GoogleTest makes a new fixture for each test, so no page carries over from one sheet to the
// next. Until page() has run, page_ and column_ are null and both add() and render() would
// dereference them.
class GalleryTest : public UiTest {
protected:
    // A window of fixed width holding a column of the pieces under review.
    QWidget* page(int width = 620)
    {
        // A second call within a test would destroy the earlier page with everything on it, so
        // pointers to its widgets must not be used afterwards.
        page_ = std::make_unique<QWidget>();
        // Only the width is fixed; the height is left to the content. With the margins of 20 on
        // both sides, the default 620 leaves 580 for the pieces.
        page_->setFixedWidth(width);
        // Constructing the layout with the page as parent installs it there, so the page owns it
        // and column_ must not be deleted.
        column_ = new QVBoxLayout(page_.get());
        column_->setContentsMargins(20, 20, 20, 20);
        column_->setSpacing(16);
        return page_.get();
    }

    // The page becomes the widget's parent and deletes it, so a caller passes a heap object and
    // does not free it.
    void add(QWidget* widget) { column_->addWidget(widget); }
    // A nested layout is owned the same way, and the widgets already placed in it get the page as
    // their parent at this point.
    void add(QLayout* layout) { column_->addLayout(layout); }

    static QWidget* line(const QString& text)
    {
        auto* label = new TextLabel(text, TextStyle::callout, ThemeColor::secondary);
        // Wrapping lets a sentence grow in height instead of demanding its full length from the
        // fixed page width.
        label->setWrapsText(true);
        return label;
    }

    void render(const QString& name)
    {
        // The stretch takes up spare height, so the pieces stay at the top at their own heights.
        // It must come last: a piece added after it would be pushed to the bottom.
        column_->addStretch(1);
        saveScreenshots(*page_, QStringLiteral("gallery-") + name);
        saveDesktopScreenshots(*page_, QStringLiteral("gallery-") + name);
    }

private:
    std::unique_ptr<QWidget> page_;
    // Points into page_ and is valid only as long as that page lives.
    QVBoxLayout* column_ = nullptr;
};

TEST_F(GalleryTest, Cards)
{
    page();
    auto* full = new Card(QStringLiteral("Disks"), QStringLiteral("externaldrive.connected.to.line.below"));
    full->contentLayout()->setSpacing(6);
    full->contentLayout()->addWidget(new DetailRow(QStringLiteral("Mount"), QStringLiteral("/"), true));
    full->contentLayout()->addWidget(new DetailRow(QStringLiteral("Free"), QStringLiteral("112.4 GB")));
    full->contentLayout()->addWidget(new ProportionBar(0.64, ThemeColor::orange));
    add(full);

    auto* noSymbol = new Card(QStringLiteral("A title without a symbol"));
    noSymbol->contentLayout()->addWidget(line(QStringLiteral("The header shows a dashed circle before the title.")));
    add(noSymbol);

    // The four header cases are covered between these cards: title only, accessory only, both, and
    // neither.
    auto* accessoryOnly = new Card();
    auto* filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Filter paths"));
    filter->setFixedWidth(170);
    accessoryOnly->setAccessory(filter);
    accessoryOnly->contentLayout()->addWidget(line(QStringLiteral("No title: only the accessory, at the trailing edge.")));
    add(accessoryOnly);

    auto* titleAndAccessory = new Card(QStringLiteral("Top processes"), QStringLiteral("list.number"));
    titleAndAccessory->setAccessory(new CapsuleBadge(QStringLiteral("12 shown"), ThemeColor::accent));
    titleAndAccessory->contentLayout()->addWidget(line(QStringLiteral("Title and accessory together.")));
    add(titleAndAccessory);

    auto* bare = new Card();
    bare->contentLayout()->addWidget(line(QStringLiteral("Neither title nor accessory: no header row, content 16 below the top edge.")));
    add(bare);
    render(QStringLiteral("cards"));
}

TEST_F(GalleryTest, MetricTiles)
{
    // The three columns share 700 - 40 for the margins - 24 for two gaps = 636, about 212 each if
    // no tile needs more. That is narrow enough to make the long texts below shrink, wrap and be
    // cut.
    page(700);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // With nullopt as its progress this tile has no bar at all, unlike the tiles below whose bar
    // is merely empty.
    grid->addWidget(new MetricTile(QStringLiteral("Health"), QStringLiteral("92"),
                        QStringLiteral("Everything looks fine."), QStringLiteral("heart.text.square"), std::nullopt,
                        ThemeColor::green),
        0, 0);
    // The bar shows the share that is free: 112.4 of 500 is about 0.22.
    grid->addWidget(new MetricTile(QStringLiteral("Free space"), QStringLiteral("112.4 GB"),
                        QStringLiteral("of 500 GB"), QStringLiteral("internaldrive"), 0.22, ThemeColor::green),
        0, 1);
    grid->addWidget(new MetricTile(QStringLiteral("CPU load"), QStringLiteral("-50%"), QStringLiteral("progress -0.5: empty bar"),
                        QStringLiteral("cpu"), -0.5, ThemeColor::orange),
        0, 2);
    grid->addWidget(new MetricTile(QStringLiteral("Memory"), QStringLiteral("170%"), QStringLiteral("progress 1.7: full bar"),
                        QStringLiteral("memorychip"), 1.7, ThemeColor::red),
        1, 0);
    // NaN stands in for a progress that could not be worked out; the tile treats it as 0 and keeps
    // its bar, drawn as empty.
    grid->addWidget(new MetricTile(QStringLiteral("Startup disk"), QStringLiteral("9,223,372.04 TB of something long"),
                        QStringLiteral("A long value shrinks to 0.6 of its size, then is cut; a long caption keeps to two lines and is cut after that."),
                        QStringLiteral("externaldrive"), nan, ThemeColor::accent),
        1, 1);
    // With neither caption nor bar this tile has the least content, and it sits in the same row as
    // the one with the most, which shows how a tile uses height it does not need.
    grid->addWidget(new MetricTile(QStringLiteral("Largest file"), QStringLiteral("—"), std::nullopt,
                        QStringLiteral("doc"), std::nullopt, ThemeColor::orange),
        1, 2);
    // Equal stretch factors keep the columns from taking their widths from the lengths of their
    // texts.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    // Until now the tiles had no parent; adding the grid to the page's column hands them over.
    add(grid);
    render(QStringLiteral("metric-tiles"));
}

TEST_F(GalleryTest, InlineMessages)
{
    page();
    add(new InlineMessage(InlineMessage::Kind::error, QStringLiteral("The report could not be saved"),
        QStringLiteral("You don’t have permission to save the file “vexo-cleaner-report.json” in the folder “Documents”.")));
    // The action is there for its button to be drawn. Nothing clicks it, so its function can be
    // empty.
    add(new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("Full Disk Access is missing"),
        QStringLiteral("Some folders could not be read, so the totals are a lower bound."),
        InlineMessage::Action { QStringLiteral("Open Settings"), [] {} }));
    add(new InlineMessage(InlineMessage::Kind::success, QStringLiteral("Freed 1.2 GB")));
    add(new InlineMessage(InlineMessage::Kind::info, QStringLiteral("Nothing was removed"),
        QStringLiteral("A preview only lists what a cleanup would remove. This message is long on purpose, so that it wraps onto a second and a third line and shows that nothing of it is ever cut.")));
    render(QStringLiteral("inline-messages"));
}

TEST_F(GalleryTest, EmptyStates)
{
    page();
    // Both empty states sit in a card without title or accessory, so no header competes with their
    // own symbol and title.
    auto* withAction = new Card();
    withAction->contentLayout()->addWidget(new EmptyState(QStringLiteral("Nothing has been scanned yet"),
        QStringLiteral("Start with a preview. It lists everything the cleaner would remove and changes nothing on your Mac."),
        QStringLiteral("sparkles"), EmptyState::Action { QStringLiteral("Preview cleanup"), [] {} }));
    add(withAction);
    auto* withoutAction = new Card();
    withoutAction->contentLayout()->addWidget(new EmptyState(QStringLiteral("Choose an application"),
        QStringLiteral("Pick something from the list to see the data it left behind, then decide what goes."),
        QStringLiteral("app.dashed")));
    add(withoutAction);
    render(QStringLiteral("empty-states"));
}

TEST_F(GalleryTest, RowsBarsAndHelpers)
{
    page();
    auto* rows = new Card(QStringLiteral("Detail rows"), QStringLiteral("desktopcomputer"));
    rows->contentLayout()->setSpacing(6);
    rows->contentLayout()->addWidget(new DetailRow(QStringLiteral("Model"), QStringLiteral("Standard PC (Q35 + ICH9, 2009)")));
    rows->contentLayout()->addWidget(new DetailRow(QStringLiteral("Kernel"), QStringLiteral("6.1.0-18-amd64"), true));
    // A path too long for its row, in the fixed-width face, beside two values that fit: it shows
    // how the row treats a value that outgrows it.
    rows->contentLayout()->addWidget(new DetailRow(QStringLiteral("Path"),
        QStringLiteral("/home/someone/.local/share/VexoCleaner/a rather long folder name/history.json"), true));
    add(rows);

    auto* bars = new Card(QStringLiteral("Proportion bars"), QStringLiteral("chart.bar.doc.horizontal"));
    bars->contentLayout()->setSpacing(8);
    // Below zero, zero and NaN should look alike, with the 2 pixel minimum fill, and 1.7 should
    // look like a full bar. The tints differ so that neighbouring bars can be told apart.
    const std::pair<double, ThemeColor> fractions[] = { { -0.5, ThemeColor::accent }, { 0, ThemeColor::accent },
        { std::numeric_limits<double>::quiet_NaN(), ThemeColor::red }, { 0.3, ThemeColor::orange },
        { 0.75, ThemeColor::green }, { 1.7, ThemeColor::purple } };
    for (const auto& [fraction, tint] : fractions)
        bars->contentLayout()->addWidget(new ProportionBar(fraction, tint));
    add(bars);

    auto* helpers = new Card(QStringLiteral("Labels, badges and buttons"), QStringLiteral("slider.horizontal.3"));
    helpers->contentLayout()->setSpacing(8);
    auto* elided = new ElidingLabel(
        QStringLiteral("/home/someone/.cache/some-tool/a very long path that cannot fit on one line of this card at all/file.bin"),
        TextStyle::callout);
    // Cutting in the middle keeps both the start of the path and the file name readable.
    elided->setElideMode(Qt::ElideMiddle);
    helpers->contentLayout()->addWidget(elided);
    // The size is set by hand, larger than the text can keep on one line of the card, so that the
    // shrinking has something to do.
    auto* shrinking = new ShrinkingLabel(QStringLiteral("A headline that shrinks before it is ever cut short at all"),
        systemFont(28, QFont::Bold, FontDesign::rounded));
    helpers->contentLayout()->addWidget(shrinking);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(6);
    badges->addWidget(new CapsuleBadge(QStringLiteral("insight"), ThemeColor::accent));
    badges->addWidget(new CapsuleBadge(QStringLiteral("removable"), ThemeColor::green));
    badges->addWidget(new CapsuleBadge(QStringLiteral("protected"), ThemeColor::orange));
    // Designated initialisers must follow the order in which the struct declares its fields; a
    // field left out keeps its default.
    badges->addWidget(new CapsuleBadge(QStringLiteral("Preview"), ThemeColor::accent,
        CapsuleBadge::Style { .font = styleFont(TextStyle::caption, QFont::DemiBold), .horizontalPadding = 8,
            .verticalPadding = 3, .fillOpacity = 0.15 }));
    // The stretch swallows the rest of the line, so the badges keep their natural widths at the
    // leading edge instead of spreading out.
    badges->addStretch(1);
    helpers->contentLayout()->addLayout(badges);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(makeButton(QStringLiteral("Refresh"), QStringLiteral("arrow.clockwise"), QStringLiteral("gallery.refresh")));
    QPushButton* small = makeButton(QStringLiteral("Show output"), QStringLiteral("rectangle.bottomthird.inset.filled"),
        QStringLiteral("gallery.output"));
    // The small size is applied to a finished button, next to one of normal size for comparison.
    setControlSize(small, ControlSize::small);
    buttons->addWidget(small);
    buttons->addWidget(makeSymbolButton(QStringLiteral("doc.on.doc"), QStringLiteral("Copy the log"), QStringLiteral("gallery.copy")));
    // Disabled buttons stand beside enabled ones, here and for the prominent kind, because the
    // dimmed look has to be told apart in light and dark.
    QPushButton* disabled = makeButton(QStringLiteral("Clean"), QStringLiteral("trash"), QStringLiteral("gallery.clean"));
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addWidget(new ProminentButton(QStringLiteral("Preview cleanup")));
    auto* prominentDisabled = new ProminentButton(QStringLiteral("Clean up"));
    prominentDisabled->setEnabled(false);
    buttons->addWidget(prominentDisabled);
    buttons->addStretch(1);
    helpers->contentLayout()->addLayout(buttons);
    add(helpers);
    render(QStringLiteral("rows-bars-helpers"));
}

TEST_F(GalleryTest, SymbolSheet)
{
    // Six columns share 760 - 40 for the margins - 40 for five gaps = 680, about 113 each, enough
    // for the two sizes of a symbol side by side.
    page(760);
    constexpr int columns = 6;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    QStringList names = symbolNames();
    // One name that is not a symbol is added to the local list, so the sheet also shows what is
    // drawn for an unknown name.
    names.push_back(QStringLiteral("no.such.symbol"));
    for (int i = 0; i < names.size(); ++i) {
        // Each cell is a widget with its own column, so the grid places symbol and caption as one
        // piece.
        auto* cell = new QWidget;
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(4);
        auto* sizes = new QHBoxLayout;
        sizes->setSpacing(8);
        sizes->addStretch(1);
        // Both sizes are aligned at the bottom and so stand on a common line; the equal stretches
        // before and after centre the pair over its caption.
        sizes->addWidget(new SymbolView(names[i], 32), 0, Qt::AlignBottom);
        sizes->addWidget(new SymbolView(names[i], 16), 0, Qt::AlignBottom);
        sizes->addStretch(1);
        stack->addLayout(sizes);
        auto* caption = new ElidingLabel(names[i], TextStyle::caption2, ThemeColor::secondary);
        // Many names are wider than a cell. Related names often differ only in their last part,
        // which a cut at the end would hide.
        caption->setElideMode(Qt::ElideMiddle);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        stack->addWidget(caption);
        // Fills the grid row by row: with 6 columns, index 13 goes to row 2, column 1, both
        // counted from zero.
        grid->addWidget(cell, i / columns, i % columns);
    }
    // All six columns get the same share, even if the last row is only partly filled.
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column, 1);
    add(grid);
    render(QStringLiteral("symbols"));
}

} // namespace
} // namespace vexo::uitest
