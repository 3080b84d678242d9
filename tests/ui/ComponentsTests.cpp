/*
 * Builds the shared widgets one at a time and checks what they show, through their accessors and,
 * for some, through the pixels they draw. Where a test depends on positions, fitted text or
 * colours, it renders the widget first and reads the results afterwards. The odd inputs (no value,
 * NaN, fractions outside 0 to 1) are passed to the widgets' constructors, so the tests show that
 * the widgets apply the limits themselves. Each test makes its own widgets and leaves nothing for
 * the next.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/ProportionBar.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace vexo::uitest {
namespace {

using namespace ui;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using ComponentsTest = UiTest;

TEST_F(ComponentsTest, ACardWithoutTitleOrAccessoryHasNoHeader)
{
    Card card;
    auto* content = new TextLabel(QStringLiteral("Body"));
    card.contentLayout()->addWidget(content);
    card.resize(400, 100);
    // Rendering comes before the position check: Qt does not lay out the children of a widget that
    // was never shown until something such as a grab asks for it.
    const QImage image = saveScreenshot(card, QStringLiteral("gallery-card-bare"));

    EXPECT_FALSE(card.isHeaderShown());
    // The same 16 on both axes means that no empty header row takes up height above the content.
    EXPECT_EQ(content->mapTo(&card, QPoint(0, 0)), QPoint(16, 16));
    // The card fills with the control background inside its 1 px border.
    EXPECT_TRUE(isNear(image.pixelColor(200, 50), themeColor(ThemeColor::controlBackground, card.palette())));
}

TEST_F(ComponentsTest, ACardWithOnlyAnAccessoryPushesItToTheTrailingEdge)
{
    Card card;
    auto* accessory = new QLineEdit;
    accessory->setFixedWidth(150);
    card.setAccessory(accessory);
    card.contentLayout()->addWidget(new TextLabel(QStringLiteral("Body")));
    card.resize(400, 120);
    saveScreenshot(card, QStringLiteral("gallery-card-accessory"));

    EXPECT_TRUE(card.isHeaderShown());
    EXPECT_TRUE(card.shownTitle().isEmpty());
    // The accessory's own width, mapped to the card, is the x just past its last pixel. It must be
    // 400 - 16 = 384, which leaves the card's padding and nothing more.
    EXPECT_EQ(accessory->mapTo(&card, QPoint(accessory->width(), 0)).x(), 400 - 16);

    // There is no title to hold the header up, so taking the accessory away must hide it again;
    // the header follows later changes, not just the constructor.
    card.setAccessory(nullptr);
    EXPECT_FALSE(card.isHeaderShown());
}

TEST_F(ComponentsTest, ACardTitleWithoutSymbolGetsTheDashedCircle)
{
    Card card(QStringLiteral("Reading history"));
    EXPECT_TRUE(card.isHeaderShown());
    EXPECT_EQ(card.shownTitle(), QStringLiteral("Reading history"));
    EXPECT_EQ(card.shownSymbol(), QStringLiteral("circle.dashed"));
    // A symbol set after construction replaces the stand-by circle at once.
    card.setSystemImage(QStringLiteral("hourglass"));
    EXPECT_EQ(card.shownSymbol(), QStringLiteral("hourglass"));
}

TEST_F(ComponentsTest, MetricTileBarFollowsItsProgress)
{
    // No progress and zero progress are different answers: nullopt means the tile has no bar, 0.0
    // means it has an empty one. NaN counts as zero, not as missing.
    const std::pair<std::optional<double>, std::optional<double>> cases[] = {
        { std::nullopt, std::nullopt }, { -0.5, 0.0 }, { 1.7, 1.0 }, { nan, 0.0 }, { 0.4, 0.4 },
    };
    for (const auto& [progress, shown] : cases) {
        SCOPED_TRACE(progress ? std::to_string(*progress) : "none");
        MetricTile tile(QStringLiteral("Memory"), QStringLiteral("40%"), std::nullopt, QStringLiteral("memorychip"),
            progress, ThemeColor::orange);
        // Two optionals are equal only if both are empty or both hold equal values, so a tile
        // without progress cannot pass by reporting 0.
        EXPECT_EQ(tile.shownProgress(), shown);
    }
}

TEST_F(ComponentsTest, MetricTileValueShrinksThenIsCutButNeverWraps)
{
    QWidget window;
    // The long value has to be too wide even at the smallest allowed size, otherwise it would
    // shrink without being cut.
    window.setFixedWidth(200);
    auto* layout = new QVBoxLayout(&window);
    auto* tile = new MetricTile(QStringLiteral("Startup disk"), QStringLiteral("9,223,372.04 TB of something long"),
        QStringLiteral("A caption"), QStringLiteral("externaldrive"), std::nullopt, ThemeColor::accent);
    layout->addWidget(tile);
    // The label is given its narrow width when the window is laid out for the picture; the fitted
    // size and text below are read after that.
    saveScreenshot(window, QStringLiteral("gallery-metric-tile-narrow"));

    ShrinkingLabel* value = tile->valueLabel();
    EXPECT_EQ(value->displayedPixelSize(), 14); // 22 × 0.6, rounded up
    EXPECT_TRUE(value->displayedText().endsWith(QStringLiteral("…")));
    // One line, with the pixel kept above and below it for accents and descenders.
    EXPECT_EQ(value->height(), QFontMetrics(value->font()).height() + 2);
    // Only the drawn text is cut. The tile still reports the whole value it was given.
    EXPECT_EQ(tile->shownValue(), QStringLiteral("9,223,372.04 TB of something long"));
    EXPECT_EQ(tile->shownCaption(), QStringLiteral("A caption"));
}

TEST_F(ComponentsTest, EmptyStateShowsAButtonOnlyWithAnAction)
{
    EmptyState plain(QStringLiteral("Choose an application"), QStringLiteral("Pick something."), QStringLiteral("app.dashed"));
    EXPECT_EQ(plain.actionButton(), nullptr);
    EXPECT_TRUE(plain.findChildren<QPushButton*>().isEmpty());

    // The action keeps a reference to this counter, so the counter is declared before the widget
    // and outlives it.
    int runs = 0;
    EmptyState withAction(QStringLiteral("Nothing has been scanned yet"), QStringLiteral("Start with a preview."),
        QStringLiteral("sparkles"), EmptyState::Action { QStringLiteral("Preview cleanup"), [&runs] { ++runs; } });
    // A fatal check, because the lines after it dereference the button.
    ASSERT_NE(withAction.actionButton(), nullptr);
    EXPECT_EQ(withAction.actionButton()->text(), QStringLiteral("Preview cleanup"));
    EXPECT_EQ(withAction.actionButton()->objectName(), QStringLiteral("emptyState.actionButton"));
    withAction.actionButton()->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(ComponentsTest, InlineMessageShowsOnlyWhatItIsGiven)
{
    InlineMessage titleOnly(InlineMessage::Kind::success, QStringLiteral("Freed 1.2 GB"));
    EXPECT_EQ(titleOnly.shownTitle(), QStringLiteral("Freed 1.2 GB"));
    // A message that was not given is reported as nullopt, which is distinct from an empty text.
    EXPECT_EQ(titleOnly.shownMessage(), std::nullopt);
    EXPECT_EQ(titleOnly.shownSymbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(titleOnly.actionButton(), nullptr);
    EXPECT_TRUE(titleOnly.findChildren<QPushButton*>().isEmpty());

    int runs = 0;
    InlineMessage full(InlineMessage::Kind::error, QStringLiteral("The report could not be saved"),
        QStringLiteral("The disk is full."), InlineMessage::Action { QStringLiteral("Try Again"), [&runs] { ++runs; } });
    EXPECT_EQ(full.shownMessage(), QStringLiteral("The disk is full."));
    EXPECT_EQ(full.shownSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
    ASSERT_NE(full.actionButton(), nullptr);
    EXPECT_EQ(full.actionButton()->accessibleName(), QStringLiteral("Try Again"));
    full.actionButton()->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(ComponentsTest, InlineMessageIsTintedWithItsKindsColour)
{
    InlineMessage message(InlineMessage::Kind::warning, QStringLiteral("Full Disk Access is missing"));
    message.resize(400, 40);
    for (Appearance appearance : { Appearance::light, Appearance::dark }) {
        // The appearance is set before the picture is taken and before the expected colours are
        // read, so both belong to the same one. The object lives for one pass of the loop.
        ScopedAppearance scoped(appearance);
        const QImage image = saveScreenshot(message, QStringLiteral("gallery-inline-message-") + appearanceName(appearance));
        const QColor window = themeColor(ThemeColor::windowBackground, message.palette());
        const QColor orange = withOpacity(themeColor(ThemeColor::orange, message.palette()), 0.1);
        // The sample lies 10 pixels from the trailing edge and halfway down, clear of the symbol
        // and the short title. The expected colour is worked out as one opaque colour: orange at
        // 0.1 laid over the window background.
        EXPECT_TRUE(isNear(image.pixelColor(390, 20), blended(orange, window))) << appearanceName(appearance).toStdString();
    }
}

TEST_F(ComponentsTest, DetailRowValueIsSelectableAndMonospacedOnRequest)
{
    DetailRow row(QStringLiteral("Kernel"), QStringLiteral("6.1.0-18-amd64"), true);
    EXPECT_EQ(row.shownLabel(), QStringLiteral("Kernel"));
    EXPECT_EQ(row.shownValue(), QStringLiteral("6.1.0-18-amd64"));
    // The flags are a bit mask, so this asks for mouse selection and leaves room for others beside
    // it.
    EXPECT_TRUE(row.valueLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The row asks for the desktop's fixed-width family; whether the face
    // installed under that name calls itself fixed-width is the fonts' affair.
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    EXPECT_EQ(row.valueLabel()->font().family().toStdString(), fixedFamily.toStdString());
    EXPECT_TRUE(row.valueLabel()->alignment() & Qt::AlignRight);

    // Without the third argument the value stays in the application's own family.
    DetailRow plain(QStringLiteral("Model"), QStringLiteral("Standard PC"));
    EXPECT_EQ(plain.valueLabel()->font().family().toStdString(), QApplication::font().family().toStdString());
    EXPECT_NE(plain.valueLabel()->font().family().toStdString(), fixedFamily.toStdString());
}

// The screens' tests draw with their own fonts, whatever the machine has.
TEST_F(ComponentsTest, TheTestsDrawWithDejaVu)
{
    // QFontInfo tells which font is really used, while QFont::family() only repeats what was asked
    // for. A missing font would show up here as its substitute.
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "DejaVu Sans");
    EXPECT_EQ(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family().toStdString(), "DejaVu Sans Mono");
}

TEST_F(ComponentsTest, ProportionBarFillsFromTheLeadingEdge)
{
    const std::pair<double, double> cases[] = { { -0.5, 2 }, { nan, 2 }, { 0, 2 }, { 0.25, 50 }, { 1.7, 200 } };
    for (const auto& [fraction, fill] : cases) {
        SCOPED_TRACE(fraction);
        ProportionBar bar(fraction, ThemeColor::green);
        bar.resize(200, ProportionBar::barHeight);
        EXPECT_DOUBLE_EQ(bar.fillWidth(), fill);
        const QImage image = bar.grab().toImage();
        const QColor green = themeColor(ThemeColor::green, bar.palette());
        // The column at x = 1 lies inside even the narrowest fill, so this holds for every case;
        // the tolerance is wider than below because the edge is blended.
        EXPECT_TRUE(isNear(image.pixelColor(1, 3), green, 60)); // the 2 px (antialiased) start
        // The middle of the track is green only if the fill passes it: 1.7 fills all 200, while
        // 0.25 stops at 50 and must leave x = 100 uncoloured.
        EXPECT_EQ(isNear(image.pixelColor(100, 3), green), fill > 100);
    }
}

} // namespace
} // namespace vexo::uitest
