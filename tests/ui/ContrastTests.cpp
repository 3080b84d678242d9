#include "ui/harness/DesktopPalettes.h"
#include "ui/harness/UiTest.h"

#include "app/ui/home/HomeStyle.h"
#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/ControlColors.h"
#include "app/ui/kit/style/HouseStyle.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/ComponentRules.h"

#include <functional>
#include <string>
#include <vector>

namespace vexo::uitest {
namespace {

using namespace ui;

TEST(ContrastTest, RatiosFollowTheDefinition)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1, 1e-9);
    // #777 on white is just under 4.5:1; half-transparent black over white
    // is laid over it first.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0, 0, 0, 128), Qt::white), contrastRatio(QColor(0x7F, 0x7F, 0x7F), Qt::white), 0.05);
    // Raised just far enough, and left alone when it already reads.
    const QColor deepened = withContrast(QColor(0xFF, 0x95, 0x00), Qt::black, Qt::white, QColor(0xEC, 0xEC, 0xEC), 4.5);
    EXPECT_GE(contrastRatio(deepened, QColor(0xEC, 0xEC, 0xEC)), 4.5);
    EXPECT_LT(contrastRatio(deepened, QColor(0xEC, 0xEC, 0xEC)), 4.7);
    EXPECT_EQ(withContrast(Qt::black, Qt::black, Qt::white, Qt::white, 4.5), QColor(Qt::black));
}

struct Surface {
    std::string name;
    QColor color;
};

// Every surface a text lies on, as one opaque colour.
std::vector<Surface> surfaces(const QPalette& palette)
{
    const QColor window = windowSurface(palette);
    const QColor card = cardSurface(palette);
    std::vector<Surface> result { { "window", window }, { "card", card } };
    const QLinearGradient backdrop = backdropGradient(QRectF(0, 0, 1, 1), isDark(palette));
    for (const QGradientStop& stop : backdrop.stops()) {
        const std::string end = stop.first == 0 ? " (top)" : " (bottom)";
        result.push_back({ "backdrop" + end, stop.second });
        result.push_back({ "home tile" + end, composited(materialFill(palette), stop.second) });
        result.push_back({ "selected sidebar row" + end,
            composited(withOpacity(themeColor(ThemeColor::accent, palette), 0.16), stop.second) });
    }
    for (auto kind :
        { InlineMessageKind::error, InlineMessageKind::warning, InlineMessageKind::success, InlineMessageKind::info }) {
        const QColor tint = withOpacity(themeColor(inlineMessageLook(kind).color, palette), 0.1);
        const std::string name = "banner " + inlineMessageLook(kind).symbol.toStdString();
        result.push_back({ name + " on window", composited(tint, window) });
        result.push_back({ name + " on card", composited(tint, card) });
    }
    return result;
}

// The table: every text role on every surface, light and dark. Every text
// reaches 4.5:1, the faintest (tertiary: the console's times, History's
// dates, "Reload to apply") too; the tertiary role's own grey, for symbols
// and lines, 3:1.
TEST(ContrastTest, TextRolesReadOnEverySurface)
{
    // Where a role's texts lie: the named colours show states on the window
    // and the cards; the faintest texts (times, dates, "Reload to apply")
    // there and on the backdrop, never on a banner or a chosen row.
    enum class Where { everywhere, plain, plainAndBackdrop };
    struct Role {
        std::string name;
        ThemeColor color;
        double least;
        Where where = Where::everywhere;
    };
    const std::vector<Role> roles {
        { "primary", ThemeColor::primary, essentialTextContrast },
        { "secondary", ThemeColor::secondary, essentialTextContrast },
        { "tertiary", ThemeColor::tertiary, essentialTextContrast, Where::plainAndBackdrop },
        { "accent", ThemeColor::accent, essentialTextContrast, Where::plain },
        { "red", ThemeColor::red, essentialTextContrast, Where::plain },
        { "orange", ThemeColor::orange, essentialTextContrast, Where::plain },
        { "yellow", ThemeColor::yellow, essentialTextContrast, Where::plain },
        { "green", ThemeColor::green, essentialTextContrast, Where::plain },
        { "mint", ThemeColor::mint, essentialTextContrast, Where::plain },
        { "teal", ThemeColor::teal, essentialTextContrast, Where::plain },
        { "blue", ThemeColor::blue, essentialTextContrast, Where::plain },
        { "purple", ThemeColor::purple, essentialTextContrast, Where::plain },
        { "pink", ThemeColor::pink, essentialTextContrast, Where::plain },
        { "gray", ThemeColor::gray, essentialTextContrast, Where::plain },
    };
    for (const QPalette& palette : { lightPalette(), darkPalette() }) {
        const std::string appearance = isDark(palette) ? "dark" : "light";
        for (const Role& role : roles) {
            for (const Surface& surface : surfaces(palette)) {
                const bool isPlain = surface.name == "window" || surface.name == "card";
                const bool isBackdrop = surface.name.starts_with("backdrop");
                if ((role.where == Where::plain && !isPlain)
                    || (role.where == Where::plainAndBackdrop && !isPlain && !isBackdrop))
                    continue;
                const double ratio = contrastRatio(textColor(role.color, palette), surface.color);
                EXPECT_GE(ratio, role.least) << appearance << ": " << role.name << " on " << surface.name;
            }
        }
        // Still the faintest text, and the role itself stays lighter for
        // symbols and lines.
        const QColor window = windowSurface(palette);
        EXPECT_LE(contrastRatio(textColor(ThemeColor::tertiary, palette), window),
            contrastRatio(textColor(ThemeColor::secondary, palette), window))
            << appearance;
        for (const Surface& surface : surfaces(palette))
            EXPECT_GE(contrastRatio(themeColor(ThemeColor::tertiary, palette), surface.color), secondaryTextContrast)
                << appearance << ": the tertiary role on " << surface.name;
    }
}

// The titles of buttons and the edges of controls.
TEST(ContrastTest, ControlsReadOnEverySurface)
{
    for (const QPalette& palette : { lightPalette(), darkPalette() }) {
        const std::string appearance = isDark(palette) ? "dark" : "light";
        const QColor window = windowSurface(palette);
        const QColor card = cardSurface(palette);
        EXPECT_GE(contrastRatio(bezelText(palette, {}), bezelFill(palette, {})), essentialTextContrast) << appearance;
        // The tabs' titles, on the track and on the selected tab's chip.
        for (const QColor& segment : { segmentTrack(palette), segmentSelectedFill(palette) })
            EXPECT_GE(contrastRatio(palette.color(QPalette::WindowText), segment), essentialTextContrast)
                << appearance;
        const BezelState prominent { .isProminent = true };
        EXPECT_GE(contrastRatio(bezelText(palette, prominent), bezelFill(palette, prominent)), essentialTextContrast)
            << appearance;
        QPalette red = palette;
        red.setColor(QPalette::Highlight, themeColor(ThemeColor::red, palette));
        EXPECT_GE(contrastRatio(bezelText(red, prominent), bezelFill(red, prominent)), essentialTextContrast)
            << appearance << ": a destructive button";
        for (const QColor& surface : { window, card }) {
            EXPECT_GE(contrastRatio(indicatorBorder(palette), surface), secondaryTextContrast)
                << appearance << ": an unticked box";
            EXPECT_GE(contrastRatio(palette.color(QPalette::PlaceholderText), fieldFill(palette)), secondaryTextContrast)
                << appearance << ": a field's placeholder";
            // A field shows its edge on a card the colour of its own fill.
            EXPECT_GE(contrastRatio(fieldBorder(palette), surface), 1.5) << appearance << ": a field's edge";
        }
    }
}

TEST(ContrastTest, DesktopDarkPalettesReadOnceThemed)
{
    const std::pair<const char*, QPalette> desktops[] { { "Breeze Dark", breezeDarkPalette() }, { "GNOME dark", gnomeDarkPalette() } };
    for (const auto& [name, desktop] : desktops) {
        SCOPED_TRACE(name);
        // As the desktop leaves them, they do not read: the check below is not empty.
        ASSERT_LT(contrastRatio(desktop.color(QPalette::PlaceholderText), desktop.color(QPalette::Base)), 2.0);
        // The house style themes the palette the application starts from.
        QPalette palette = desktop;
        HouseStyle style;
        style.polish(palette);
        EXPECT_EQ(palette, themedPalette(desktop));

        for (auto group : { QPalette::Active, QPalette::Inactive }) {
            for (auto surface : { QPalette::Base, QPalette::Window })
                EXPECT_GE(contrastRatio(palette.color(group, QPalette::PlaceholderText), palette.color(group, surface)),
                    essentialTextContrast)
                    << "placeholder";
            // The About panel's website link.
            for (auto surface : { QPalette::Base, QPalette::Window })
                EXPECT_GE(contrastRatio(palette.color(group, QPalette::Link), palette.color(group, surface)),
                    essentialTextContrast)
                    << "link";
        }
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> disabled[] { { QPalette::WindowText, QPalette::Window },
            { QPalette::Text, QPalette::Base }, { QPalette::ButtonText, QPalette::Button },
            { QPalette::PlaceholderText, QPalette::Base } };
        for (const auto& [role, surface] : disabled)
            EXPECT_GE(contrastRatio(palette.color(QPalette::Disabled, role), palette.color(QPalette::Disabled, surface)),
                secondaryTextContrast)
                << "disabled role " << role;
        // The desktop's own colours stay.
        EXPECT_EQ(palette.color(QPalette::Window), desktop.color(QPalette::Window));
        EXPECT_EQ(palette.color(QPalette::Highlight), desktop.color(QPalette::Highlight));

        // The theme's text roles on every surface, as under the program's own palettes.
        for (const Surface& surface : surfaces(palette)) {
            EXPECT_GE(contrastRatio(textColor(ThemeColor::primary, palette), surface.color), essentialTextContrast)
                << "primary on " << surface.name;
            EXPECT_GE(contrastRatio(textColor(ThemeColor::secondary, palette), surface.color), essentialTextContrast)
                << "secondary on " << surface.name;
            const bool liesOn = surface.name == "window" || surface.name == "card" || surface.name.starts_with("backdrop");
            EXPECT_GE(contrastRatio(textColor(ThemeColor::tertiary, palette), surface.color),
                liesOn ? essentialTextContrast : secondaryTextContrast)
                << "tertiary on " << surface.name;
        }
    }
}

} // namespace
} // namespace vexo::uitest
