/*
 * Checks the small building blocks of the screens: labels that shorten, recolour or wrap their
 * text, the capsule badge and the label with a symbol. Expected sizes are computed from each
 * widget's own font metrics and expected colours from the theme functions, so the tests don't
 * depend on the fonts installed. The widgets are mostly driven directly, by resizing them, sending
 * keys or grabbing their pixels.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/SymbolLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

using WidgetHelpersTest = UiTest;

TEST_F(WidgetHelpersTest, AnElidedLabelCopiesItsFullText)
{
    const QString path = QStringLiteral("/home/someone/.cache/a very long folder name that cannot fit/file.bin");
    ElidingLabel label(path);
    label.setElideMode(Qt::ElideMiddle);
    // At 160 px the path cannot fit on its line, which is what brings about the shortened text and
    // the tooltip checked next.
    label.resize(160, label.sizeHint().height());
    label.show();

    EXPECT_TRUE(label.isElided());
    ASSERT_EQ(label.displayedLines().size(), 1);
    EXPECT_NE(label.displayedLines()[0], path);
    EXPECT_EQ(label.toolTip(), path);

    // Emptied first, so the path can only get there through the copy; the same is done again
    // before the keyboard shortcut is tried.
    QApplication::clipboard()->clear();
    label.copyText();
    EXPECT_EQ(QApplication::clipboard()->text(), path);

    QApplication::clipboard()->clear();
    QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), path);

    // With room for the whole path the tooltip has nothing to add, and it must be taken away
    // again, not just left unset at the start.
    label.resize(2000, label.height());
    EXPECT_FALSE(label.isElided());
    EXPECT_TRUE(label.toolTip().isEmpty());
}

TEST_F(WidgetHelpersTest, LabelColoursFollowTheAppearance)
{
    QWidget window;
    window.show();
    // Both labels are made once, before the loop, so they must react to each change of appearance.
    // The window owns them.
    auto* secondary = new TextLabel(QStringLiteral("of 500 GB"), TextStyle::caption, ThemeColor::secondary, &window);
    auto* orange = new TextLabel(QStringLiteral("Left alone"), TextStyle::caption, ThemeColor::orange, &window);
    // Light comes round a second time to catch a label that changes to dark but does not find its
    // way back.
    for (Appearance appearance : { Appearance::light, Appearance::dark, Appearance::light }) {
        ScopedAppearance scoped(appearance);
        const QPalette palette = appearance == Appearance::dark ? darkPalette() : lightPalette();
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        EXPECT_EQ(secondary->palette().color(QPalette::WindowText), themeColor(ThemeColor::secondary, palette));
        // A named colour is drawn in its legible text form.
        EXPECT_EQ(orange->palette().color(QPalette::WindowText), textColor(ThemeColor::orange, palette));
        // The rest of the palette is still the inherited one.
        EXPECT_EQ(secondary->palette().color(QPalette::Window), palette.color(QPalette::Window));
    }
    // Gives the loop its meaning: were orange the same in both palettes, a label that never
    // changed would pass.
    EXPECT_NE(themeColor(ThemeColor::orange, lightPalette()), themeColor(ThemeColor::orange, darkPalette()));
    EXPECT_TRUE(isDark(darkPalette()));
    EXPECT_FALSE(isDark(lightPalette()));
}

TEST_F(WidgetHelpersTest, AWrappingLabelAsksForItsLongestLine)
{
    TextLabel label(QStringLiteral("Some folders could not be read, so the totals are a lower bound."));
    label.setWrapsText(true);
    const QFontMetrics metrics(label.font());
    // The label asks for its text on one line, though it may wrap: with a line height of 16 the
    // hint must stay below 32. Squeezed to 120 px, the same text has to ask for more than two
    // lines.
    EXPECT_GE(label.sizeHint().width(), metrics.horizontalAdvance(label.text()));
    EXPECT_LT(label.sizeHint().height(), 2 * metrics.height());
    EXPECT_TRUE(label.hasHeightForWidth());
    EXPECT_GT(label.heightForWidth(120), 2 * metrics.height());
    // Never narrower than its longest word.
    EXPECT_GE(label.minimumSizeHint().width(), metrics.horizontalAdvance(QStringLiteral("folders")));
}

TEST_F(WidgetHelpersTest, ABadgeIsItsTextWithPadding)
{
    CapsuleBadge badge(QStringLiteral("removable"), ThemeColor::green);
    const QFontMetrics metrics(badge.font());
    // Padding adds 12 px to the width and 2 px to the height in total, so a text of 50 by 13 makes
    // a badge of 62 by 15.
    EXPECT_EQ(badge.sizeHint(), QSize(metrics.horizontalAdvance(QStringLiteral("removable")) + 12, metrics.height() + 2));
    EXPECT_EQ(badge.font().pixelSize(), pixelSize(TextStyle::caption2));

    badge.resize(badge.sizeHint());
    const QImage image = badge.grab().toImage();
    // Left of the text: the tint at low opacity over the window.
    const QColor expected = blended(withOpacity(themeColor(ThemeColor::green, badge.palette()), 0.15),
        themeColor(ThemeColor::windowBackground, badge.palette()));
    // Taken half-way down, where the capsule's rounded end reaches furthest left, so the sample
    // falls on the fill and not on the window beside it.
    EXPECT_TRUE(isNear(image.pixelColor(4, badge.height() / 2), expected));
}

TEST_F(WidgetHelpersTest, ASymbolLabelCarriesTextAndSymbol)
{
    SymbolLabel label(QStringLiteral("Disks"), QStringLiteral("externaldrive"), styleFont(TextStyle::headline));
    EXPECT_EQ(label.text(), QStringLiteral("Disks"));
    EXPECT_EQ(label.symbol(), QStringLiteral("externaldrive"));
    // A screen reader can't read the picture, so the text has to serve as the accessible name.
    EXPECT_EQ(label.accessibleName(), QStringLiteral("Disks"));
}

} // namespace
} // namespace vexo::uitest
