/*
 * Checks the plain functions behind the components with values alone, building no widget. The
 * first four tests cover fractions, the card header and the message kinds; the last three cover
 * text that must fit a width. The text tests measure with the same font they hand to the function,
 * so the wrapping and shrinking limits follow from the font in use. The tests share no mutable
 * state and can run in any order.
 */
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/text/TextFitting.h"
#include "app/ui/kit/widgets/ComponentRules.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vexo::ui {
namespace {

// NaN is unequal to everything, itself included, and every ordering test against it is false, so a
// plain clamp can let it through. It therefore has its own row in the tables, with the result of a
// zero fraction.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ComponentRulesTest, FractionsAreKeptBetweenZeroAndOne)
{
    const std::pair<double, double> cases[] = {
        { -0.5, 0 }, { 0, 0 }, { nan, 0 }, { 0.25, 0.25 }, { 1, 1 }, { 1.7, 1 }, { 3, 1 },
        { std::numeric_limits<double>::infinity(), 1 }, { -std::numeric_limits<double>::infinity(), 0 },
    };
    for (const auto& [fraction, expected] : cases) {
        SCOPED_TRACE(fraction);
        EXPECT_EQ(clampedFraction(fraction), expected);
    }
}

TEST(ComponentRulesTest, TheBarFillIsNeverNarrowerThanTwo)
{
    // The track is 200 wide: 0.001 asks for 0.2 and is raised to 2, 0.5 gives 100, and 1.7 counts
    // as 1 and gives 200.
    const std::pair<double, double> cases[] = {
        { -0.5, 2 }, { 0, 2 }, { nan, 2 }, { 0.001, 2 }, { 0.5, 100 }, { 1.7, 200 }, { 3, 200 },
    };
    for (const auto& [fraction, expected] : cases) {
        SCOPED_TRACE(fraction);
        EXPECT_DOUBLE_EQ(proportionFillWidth(fraction, 200), expected);
    }
    // Even a track narrower than the minimum shows the 2 wide fill.
    EXPECT_DOUBLE_EQ(proportionFillWidth(1, 1), 2);
}

TEST(ComponentRulesTest, TheCardHeaderNeedsATitleOrAnAccessory)
{
    EXPECT_FALSE(cardShowsHeader(false, false));
    EXPECT_TRUE(cardShowsHeader(true, false));
    EXPECT_TRUE(cardShowsHeader(false, true));
    EXPECT_TRUE(cardShowsHeader(true, true));
    EXPECT_EQ(cardHeaderSymbol(std::nullopt), QStringLiteral("circle.dashed"));
    EXPECT_EQ(cardHeaderSymbol(QStringLiteral("hourglass")), QStringLiteral("hourglass"));
}

TEST(ComponentRulesTest, EachMessageKindHasItsSymbolAndColour)
{
    const std::tuple<InlineMessageKind, const char*, ThemeColor> cases[] = {
        { InlineMessageKind::error, "exclamationmark.triangle.fill", ThemeColor::red },
        { InlineMessageKind::warning, "exclamationmark.circle.fill", ThemeColor::orange },
        { InlineMessageKind::success, "checkmark.circle.fill", ThemeColor::green },
        { InlineMessageKind::info, "info.circle.fill", ThemeColor::accent },
    };
    for (const auto& [kind, symbol, color] : cases) {
        EXPECT_EQ(inlineMessageLook(kind).symbol, QLatin1String(symbol));
        EXPECT_EQ(inlineMessageLook(kind).color, color);
    }
}

TEST(TextFittingTest, OneLineIsElidedAndNeverWrapped)
{
    const QFont font = styleFont(TextStyle::body);
    const QString text = QStringLiteral("/home/someone/.cache/a folder with a long name/file.bin");
    const FittedLines whole = fitLines(text, font, 2000, 1);
    EXPECT_EQ(whole.lines, QStringList { text });
    EXPECT_FALSE(whole.isElided);

    const FittedLines middle = fitLines(text, font, 150, 1, Qt::ElideMiddle);
    ASSERT_EQ(middle.lines.size(), 1);
    EXPECT_TRUE(middle.isElided);
    EXPECT_TRUE(middle.lines[0].startsWith(QStringLiteral("/home")));
    EXPECT_TRUE(middle.lines[0].endsWith(QStringLiteral("file.bin")));
    // The ellipsis counts towards the 150 too, since the finished line is measured.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(middle.lines[0]), 150);

    EXPECT_EQ(fitLines(QStringLiteral("two\nlines"), font, 2000, 1).lines, QStringList { QStringLiteral("two lines") });
}

TEST(TextFittingTest, SeveralLinesWrapAndTheLastIsElided)
{
    const QFont font = styleFont(TextStyle::caption);
    const QString text = QStringLiteral("A long caption keeps to two lines and is cut after that, however much more it says.");
    // The caption has about three times as many characters as these words, so two lines of this
    // width cannot hold it, whichever font is in use.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("A long caption keeps to two"));
    const FittedLines fitted = fitLines(text, font, width, 2);
    ASSERT_EQ(fitted.lines.size(), 2);
    EXPECT_TRUE(fitted.isElided);
    EXPECT_TRUE(fitted.lines[1].endsWith(QStringLiteral("…")));

    const FittedLines roomy = fitLines(text, font, width * 10, 2);
    EXPECT_EQ(roomy.lines, QStringList { text });
    EXPECT_FALSE(roomy.isElided);
}

TEST(TextFittingTest, ShrinkingStopsAtTheMinimumScaleThenElides)
{
    const QFont font = systemFont(22, QFont::DemiBold);
    const QString value = QStringLiteral("9,223,372.04 TB");
    const int fullWidth = QFontMetrics(font).horizontalAdvance(value);

    // A line exactly as wide as the space counts as fitting and keeps its full size.
    const ShrunkLine roomy = shrinkToFit(value, font, 0.6, fullWidth);
    EXPECT_EQ(roomy.pixelSize, 22);
    EXPECT_EQ(roomy.text, value);

    // Three quarters of the width needs roughly 22 × 0.75 = 16.5 pixels, still above the floor of
    // 14, so the size gives way and the text stays whole.
    const ShrunkLine shrunk = shrinkToFit(value, font, 0.6, fullWidth * 3 / 4);
    EXPECT_LT(shrunk.pixelSize, 22);
    EXPECT_GE(shrunk.pixelSize, 14);
    EXPECT_EQ(shrunk.text, value);
    EXPECT_FALSE(shrunk.isElided);

    // A third of the width would need about 7 pixels, below the floor, so the size stops at 14 and
    // the text is cut.
    const ShrunkLine cut = shrinkToFit(value, font, 0.6, fullWidth / 3);
    EXPECT_EQ(cut.pixelSize, 14); // ceil(22 × 0.6)
    EXPECT_TRUE(cut.isElided);
    EXPECT_TRUE(cut.text.endsWith(QStringLiteral("…")));
}

} // namespace
} // namespace vexo::ui
