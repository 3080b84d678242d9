/*
 * Measures contrast in two ways: from the colours that the style rules hand out, and from pixels
 * of widgets and rows painted into images. Each test walks the same list of appearances, puts one
 * in force, and only then reads the palette and builds or paints what it judges. The row tests
 * fill an image with the card colour, let the row or delegate paint over it, and search a
 * rectangle that holds just the text in question. That rectangle matters, because stronger ink
 * from a neighbouring text would otherwise hide a faint one.
 */
#include "ui/harness/UiTest.h"

#include "app/shell/AboutPanel.h"
#include "app/ui/apps/ApplicationListRules.h"
#include "app/ui/apps/InstalledAppRow.h"
#include "app/ui/history/HistoryDeletionRow.h"
#include "app/ui/history/HistoryListModels.h"
#include "app/ui/home/HomeBackground.h"
#include "app/ui/home/HomeButtons.h"
#include "app/ui/home/HomeStyle.h"
#include "app/ui/home/UninstallSheetParts.h"
#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/DimmedText.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/storage/AnalyzeEntriesModel.h"
#include "app/ui/storage/AnalyzeEntryDelegate.h"
#include "app/ui/storage/StorageRules.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "doubles/FakeAppIcons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

// Texts and rings as they are drawn: the colours the widgets take from their
// rules reach their contrast, and the painted pixels show it, in the
// program's light and dark look and under the desktops' dark palettes.
namespace vexo::uitest {
namespace {

using namespace ui;

// All tests below loop over this list, so an appearance added here is put through each of them.
constexpr Appearance everyAppearance[] { Appearance::light, Appearance::dark, Appearance::breezeDark,
    Appearance::gnomeDark };

// The strongest contrast a painted text reaches against the plain
// background in `area`: its fullest ink.
double inkContrast(const QImage& image, const QRect& area, const QColor& background)
{
    // Contrast runs from 1, for equal colours, to 21, for black on white. Starting at 1 means that
    // an area without ink, or one wholly outside the image, returns 1 and fails the callers'
    // thresholds instead of passing unseen.
    double most = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, contrastRatio(image.pixelColor(x, y), background));
    }
    return most;
}

using ShownContrastTest = UiTest;

// The sheet's orange-to-pink "Remove": white on every colour of its gradient.
TEST_F(ShownContrastTest, ThePillsWhiteTitleReadsOnItsWholeGradient)
{
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        // Declared before the widgets, so they are built under this appearance and destroyed
        // before it ends.
        ScopedAppearance scoped(appearance);
        QWidget holder;
        auto* layout = new QVBoxLayout(&holder);
        QPushButton* pill = makeSheetPillButton(QStringLiteral("Remove"), QStringLiteral("test.remove"), &holder);
        layout->addWidget(pill);
        holder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));

        // The threshold depends on the font, since large text is allowed a lower contrast. The
        // next check pins the title to the stricter value.
        const double least = textContrastFor(pill->font());
        EXPECT_EQ(least, essentialTextContrast) << "a 15 px title is no large text";
        // Asks the fill rule directly for the colours it yields under a white title in this font.
        // The pixel comparison further down then looks at what the button really paints, including
        // the blends between these colours.
        const QList<QColor> fill = fillUnderTitle(
            resolvedColors({ ThemeColor::orange, ThemeColor::pink }, pill->palette()), Qt::white, pill->font());
        for (const QColor& color : fill)
            EXPECT_GE(contrastRatio(Qt::white, color), least) << color.name().toStdString();

        // Every pixel the title covers lies on a fill the white reads on.
        pill->setFixedSize(pill->size());
        // Grabbed once with its title and once without; a pixel that differs between the two
        // belongs to the title. The size is fixed first, because a button without text could
        // shrink and the two images would no longer line up.
        const QImage titled = pill->grab().toImage();
        pill->setText(QString());
        const QImage bare = pill->grab().toImage();
        ASSERT_EQ(titled.size(), bare.size());
        int covered = 0;
        // Both start at the far end of the scale, 21 for a minimum and 1 for a maximum, so the
        // first covered pixel replaces them.
        double weakest = 21;
        double whitest = 1;
        for (int y = 0; y < titled.height(); ++y) {
            for (int x = 0; x < titled.width(); ++x) {
                if (titled.pixel(x, y) == bare.pixel(x, y))
                    continue;
                ++covered;
                // Judged against the bare fill under the glyph, not the titled pixel, whose
                // smoothed edge is already mixed with white.
                weakest = std::min(weakest, contrastRatio(Qt::white, bare.pixelColor(x, y)));
                whitest = std::max(whitest, contrastRatio(titled.pixelColor(x, y), bare.pixelColor(x, y)));
            }
        }
        // Without this count a title that was never painted would leave weakest at 21 and pass the
        // next check.
        EXPECT_GT(covered, 50);
        EXPECT_GE(weakest, least);
        EXPECT_GE(whitest, least) << "the title's fullest ink";
    }
}

// The ring the keyboard follows: 3:1 against the window, a card, the
// backdrop and, on the home screen, every pixel of its tinted background.
TEST_F(ShownContrastTest, TheFocusRingShowsOnEverySurfaceAndTheHomeBackground)
{
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        const QColor ring = focusRingColor(palette);
        // An opaque ring has the same colour on any surface, so its contrast can be taken directly
        // without blending it first.
        EXPECT_EQ(ring.alpha(), 255);
        QList<QColor> surfaces { palette.color(QPalette::Window), palette.color(QPalette::Base) };
        // Only the colours of the stops are used, so the size of the rectangle given to the
        // gradient has no bearing on the result.
        for (const QGradientStop& stop : backdropGradient(QRectF(0, 0, 1, 1), isDark(palette)).stops())
            surfaces.append(stop.second);
        for (const QColor& surface : surfaces)
            EXPECT_GE(contrastRatio(ring, surface), focusRingContrast) << surface.name().toStdString();

        const QColor homeRing = homeFocusRingColor(palette);
        const QImage background = HomeBackground::render(QSize(1000, 760), isDark(palette));
        double weakest = 21;
        // Samples each third pixel both ways, 334 columns by 254 rows, or 84,836 readings of the
        // 760,000 pixels. The tint changes gradually enough for that to follow it at a fraction of
        // the time.
        for (int y = 0; y < background.height(); y += 3) {
            for (int x = 0; x < background.width(); x += 3)
                weakest = std::min(weakest, contrastRatio(homeRing, background.pixelColor(x, y)));
        }
        EXPECT_GE(weakest, focusRingContrast);
    }
}

// About's website link, in the program's own palettes (the desktops' links
// are made readable with the rest of their palette).
TEST_F(ShownContrastTest, AboutsLinkReadsOnThePanel)
{
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        for (auto surface : { QPalette::Window, QPalette::Base })
            EXPECT_GE(contrastRatio(palette.color(QPalette::Link), palette.color(surface)), essentialTextContrast);

        AboutPanel panel(nullptr);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        auto* credits = panel.findChild<QLabel*>(QStringLiteral("aboutCredits"));
        ASSERT_NE(credits, nullptr);
        const QImage image = credits->grab().toImage();
        // The corner pixel stands for the panel's background, which holds as long as no text
        // reaches the label's top left corner.
        const QColor window = image.pixelColor(0, 0);
        // The link is the right-hand part, after "Official website".
        const QRect link(image.width() * 2 / 3, 0, image.width() / 3, image.height());
        // In a label 300 px wide the rectangle spans x 200 to 299. Searching the whole label would
        // let the plain text before the link supply the contrast.
        EXPECT_GE(inkContrast(image, link, window), essentialTextContrast);
    }
}

// A row of an application that is part of the system is dimmed; its name
// and size line still read.
TEST_F(ShownContrastTest, ADimmedSystemApplicationRowStillReads)
{
    const qreal dimming = ui::apps::systemOwnedRowOpacity;
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        const QColor card = palette.color(QPalette::Base);
        // The tint of a selected row, flattened onto the card to an opaque colour: at 0.16, an
        // accent channel of 0 over a card channel of 255 comes out near 214.
        const QColor selected = composited(withOpacity(themeColor(ThemeColor::accent, palette), 0.16), card);
        for (ThemeColor role : { ThemeColor::primary, ThemeColor::secondary }) {
            // The dimming enters twice: first as the condition under which a text colour is
            // picked, then as the opacity that colour is drawn with. Judging the picked colour at
            // full strength would overstate what can be seen.
            const QColor drawn = withOpacity(textColorUnder(dimming, role, palette), dimming);
            for (const QColor& surface : { card, palette.color(QPalette::Window), selected })
                EXPECT_GE(contrastRatio(drawn, surface), essentialTextContrast) << surface.name().toStdString();
        }
        // Undimmed, the colours are the roles' own.
        EXPECT_EQ(textColorUnder(1, ThemeColor::secondary, palette), textColor(ThemeColor::secondary, palette));

        InstalledApp app;
        app.name = "Text Editor";
        app.url = "/usr/share/applications/org.gnome.TextEditor.desktop";
        app.byteCount = 30'000;
        // Makes this the dimmed kind of row that the test is about.
        app.isSystemOwned = true;
        const ui::apps::InstalledAppRow row(app, false);
        const QSize size(320, ui::apps::InstalledAppRow::contentHeight());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // Filled with the card first, as the contrasts below are measured against that colour.
        image.fill(card);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&image);
            row.paint(painter, QRect(QPoint(0, 0), size), palette, FakeAppIcons());
        }
        // The size line: below the middle, from the text's left edge.
        const int left = ui::apps::InstalledAppRow::iconSize + 1;
        // Measured in the caption font, so the rectangle ends soon after the size text. Starting
        // past the icon keeps the icon's own colours out. With a row 44 px high, the name is
        // sought in rows 0 to 20 and the size in rows 23 to 43, so neither line can vouch for the
        // other.
        const int sizeWidth = QFontMetrics(styleFont(TextStyle::caption)).horizontalAdvance(row.sizeText());
        const QRect sizeLine(left, size.height() / 2 + 1, sizeWidth + 12, size.height() / 2 - 1);
        EXPECT_GE(inkContrast(image, sizeLine, card), essentialTextContrast);
        const QRect nameLine(left, 0, 60, size.height() / 2 - 1);
        EXPECT_GE(inkContrast(image, nameLine, card), essentialTextContrast);
    }
}

// Storage's "last used …" tells whether an item can go: a text people act on.
TEST_F(ShownContrastTest, StoragesLastUsedReadsAsATextPeopleActOn)
{
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        // Checks the colour rule alone, on the window and on a card; no row is painted here.
        for (auto surface : { QPalette::Window, QPalette::Base })
            EXPECT_GE(
                contrastRatio(textColor(lastUsedTextColor, palette), palette.color(surface)), essentialTextContrast);
    }
}

// Storage's "insight" badge: the accent on the accent's own capsule, on the
// card, with the keyboard's ring on the row, and on a chosen row's tint.
TEST_F(ShownContrastTest, TheInsightBadgeReadsOnItsCapsule)
{
    AnalyzeReport report;
    AnalyzeEntry large;
    large.name = "Films";
    large.path = "/home/ada/Films";
    large.size = 48'300'000'000;
    large.isDir = true;
    large.insight = true;
    report.entries = std::vector<AnalyzeEntry> { large };
    // The loop below takes its tint from the first badge, so the insight badge has to come first
    // for this entry.
    ASSERT_EQ(storage::entryBadges(large).front().text, QStringLiteral("insight"));
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        const ThemeColor tint = storage::entryBadges(large).front().tint;
        // Still translucent: the badge's tint at the default opacity of its style. It has to be
        // laid on a row before it has a colour to compare with.
        const QColor fill = withOpacity(themeColor(tint, palette), CapsuleBadge::Style {}.fillOpacity);
        const QColor card = palette.color(QPalette::Base);
        const QColor chosen = composited(withOpacity(themeColor(ThemeColor::accent, palette), 0.16), card);
        // The same capsule looks different on each row colour, so the fill is blended with each in
        // turn before the text is held against it.
        for (const QColor& row : { card, palette.color(QPalette::Window), chosen })
            EXPECT_GE(contrastRatio(CapsuleBadge::textColorFor(tint, CapsuleBadge::Style {}.fillOpacity, palette),
                          composited(fill, row)),
                essentialTextContrast)
                << row.name().toStdString();

        AnalyzeEntriesModel model;
        model.setReport(std::make_shared<const AnalyzeReport>(report));
        AnalyzeEntryDelegate delegate;
        // The two passes differ only in the focus flag, so a failure in the second alone points to
        // the way the focused row is painted.
        for (const bool focused : { false, true }) {
            SCOPED_TRACE(focused ? "the keyboard's row" : "a row");
            QStyleOptionViewItem option;
            option.palette = palette;
            option.rect = QRect(0, 0, 640, delegate.rowHeight(false) + 8);
            option.state = QStyle::State_Enabled | QStyle::State_Active;
            if (focused)
                option.state |= QStyle::State_HasFocus;
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(card);
            {
                QPainter painter(&image);
                // The delegate is called directly, without a view, so the option has to carry all
                // that a view would supply: palette, rectangle and state.
                delegate.paint(&painter, option, model.index(0, 0));
            }
            // The capsule: where the row shows the badge's fill.
            const QColor shown = composited(fill, card);
            // Grows to the box around all pixels of the fill's colour. It starts empty, and
            // uniting an empty rectangle with the first match gives that match. The badge's
            // letters don't match themselves, but they lie inside the box.
            QRect capsule;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // One step of slack per channel allows for rounding when the painter blends
                    // the fill: a shown value of 200 accepts 199 to 201.
                    if (std::abs(pixel.red() - shown.red()) <= 1 && std::abs(pixel.green() - shown.green()) <= 1
                        && std::abs(pixel.blue() - shown.blue()) <= 1)
                        capsule = capsule.united(QRect(x, y, 1, 1));
                }
            }
            // Stops here if no fill was found, so that a missing capsule is not reported as a
            // badge with poor contrast.
            ASSERT_FALSE(capsule.isEmpty());
            // Measured against the capsule's fill, the colour directly behind the letters, and not
            // against the card.
            EXPECT_GE(inkContrast(image, capsule, shown), essentialTextContrast);
        }
    }
}

// The faintest texts still read as texts: History's time and command under
// a removed path (tertiary), at 4.5:1 on its card.
TEST_F(ShownContrastTest, HistorysDatesUnderAPathRead)
{
    ActivityHistory::Deletion deletion;
    deletion.timestamp = "1700000000";
    deletion.path = "/home/ada/.cache/thumbnails";
    deletion.size = "4 KB";
    // The command and the timestamp make up the faint line under the path, the text this test
    // measures.
    deletion.command = "Cleanup";
    for (Appearance appearance : everyAppearance) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        const QPalette palette = QApplication::palette();
        history::HistoryDeletionsModel model;
        model.setDeletions({ deletion });
        history::HistoryDeletionRow delegate;
        QStyleOptionViewItem option;
        option.palette = palette;
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        // The delegate's own height is used, so the lines fall where they would in the list and
        // the offsets computed below fit.
        option.rect = QRect(QPoint(0, 0), QSize(480, delegate.sizeHint(option, model.index(0, 0)).height()));
        const QColor card = palette.color(QPalette::Base);
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(card);
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        // The detail line: under the path, left of the size column.
        const int top = history::HistoryDeletionRow::verticalInset
            + QFontMetrics(styleFont(TextStyle::caption, QFont::Normal, FontDesign::monospaced)).height()
            + history::HistoryDeletionRow::lineSpacing;
        // The top is the sum of the inset, the path's line height and the spacing: 6, 15 and 2,
        // say, would put it at 23. Starting higher would let the path's ink stand in for the
        // fainter line, and the left half keeps the size column out.
        const QRect details(0, top, image.width() / 2, QFontMetrics(styleFont(TextStyle::caption2)).height());
        EXPECT_GE(inkContrast(image, details, card), essentialTextContrast);
    }
}

} // namespace
} // namespace vexo::uitest
