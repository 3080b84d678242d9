/*
 * Supplies the colours, fonts and rounded shapes the interface is drawn with. Two fixed sets of
 * colours pass through makePalette to become the light and dark palettes, while themedPalette
 * takes any palette and moves its weak texts to a readable contrast. Drawing code then asks for a
 * role: themeColor looks it up, textColor adjusts it for text, and the foreground functions add
 * the caller's opacity and the disabled fade. Whether a palette is dark is judged from its window
 * colour at each call, so no flag is stored. Fonts start from the application's font at the time
 * of the call.
 */
#include "app/ui/kit/style/Theme.h"

#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace vexo::ui {
namespace {

// Both values are 0xRRGGBB without alpha; fromRgb makes them opaque.
struct NamedColor {
    QRgb light;
    QRgb dark;
};

// Only themeColor calls this, after it has dealt with the roles that follow the palette. Whatever
// has no case here comes out as the grey of the default.
NamedColor namedColor(ThemeColor color)
{
    switch (color) {
    case ThemeColor::red:
        return { 0xFF3B30, 0xFF453A };
    case ThemeColor::orange:
        return { 0xFF9500, 0xFF9F0A };
    case ThemeColor::yellow:
        return { 0xFFCC00, 0xFFD60A };
    case ThemeColor::green:
        return { 0x28CD41, 0x32D74B };
    case ThemeColor::mint:
        return { 0x00C7BE, 0x66D4CF };
    case ThemeColor::teal:
        return { 0x59ADC4, 0x6AC4DC };
    case ThemeColor::cyan:
        return { 0x55BEF0, 0x5AC8F5 };
    case ThemeColor::blue:
        return { 0x007AFF, 0x0A84FF };
    case ThemeColor::indigo:
        return { 0x5856D6, 0x5E5CE6 };
    case ThemeColor::purple:
        return { 0xAF52DE, 0xBF5AF2 };
    case ThemeColor::pink:
        return { 0xFF2D55, 0xFF375F };
    case ThemeColor::brown:
        return { 0xA2845E, 0xAC8E68 };
    case ThemeColor::underPageBackground:
        return { 0x969696, 0x282828 };
    default:
        return { 0x8E8E93, 0x98989D };
    }
}

// The label roles as the text colour at an opacity, chosen so that secondary
// texts read at 4.5:1 and tertiary symbols and lines at 3:1 on the window, on
// a card, on the backdrop and on the tinted banners, light and dark
// (ContrastTests). Tertiary texts are made to read at 4.5:1 (textColor).
constexpr qreal secondaryOpacity = 0.66;
constexpr qreal tertiaryOpacity = 0.5;

// The text colour at the least opacity, from the tertiary role's up, that
// reads at the essential contrast on every one of `surfaces`, to within 1/256.
QColor faintestReadableText(const QColor& text, const QList<QColor>& surfaces)
{
    // An opacity passes only if the text reads on all the surfaces, so the least favourable one
    // decides.
    const auto reads = [&](qreal opacity) {
        const QColor drawn = withOpacity(text, opacity);
        return std::all_of(surfaces.begin(), surfaces.end(),
            [&drawn](const QColor& surface) { return contrastRatio(drawn, surface) >= essentialTextContrast; });
    };
    if (reads(tertiaryOpacity))
        return withOpacity(text, tertiaryOpacity);
    // Halves the interval while low fails and high is taken to pass, which relies on contrast
    // growing with opacity. If 0.75 reads, 0.625 is tried next. Eight steps narrow the width of
    // 0.5 to about 0.002.
    qreal low = tertiaryOpacity;
    qreal high = 1;
    for (int step = 0; step < 8; ++step) {
        const qreal middle = (low + high) / 2;
        if (reads(middle))
            high = middle;
        else
            low = middle;
    }
    // high, not the last middle, is the value known to read. If no tried opacity does, high is
    // still 1 and the text comes back at its full strength.
    return withOpacity(text, high);
}

QColor fromRgb(QRgb rgb) { return QColor::fromRgb(rgb | 0xFF000000u); }

struct PaletteColors {
    QColor window;
    QColor base;
    QColor alternateBase;
    QColor text;
    QColor button;
    QColor accent;
    QColor placeholder;
    QColor toolTip;
};

QPalette makePalette(const PaletteColors& c)
{
    // This constructor derives the roles not set below, such as the bevel shades, from the button
    // and window colours.
    QPalette palette(c.button, c.window);
    // A link is a text people act on: the accent deepened until it reads on
    // the window and on a card.
    const QColor link = withContrast(c.accent, c.text, c.window, c.base, essentialTextContrast);
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool isDisabled = group == QPalette::Disabled;
        // Disabled text is translucent, so its contrast depends on what lies under it;
        // themedPalette lays it over its surface before judging it.
        const QColor text = isDisabled ? withOpacity(c.text, 0.35) : c.text;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, c.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Highlight, isDisabled ? withOpacity(c.accent, 0.4) : c.accent);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, link);
        palette.setColor(group, QPalette::LinkVisited, link);
        palette.setColor(group, QPalette::PlaceholderText, c.placeholder);
        palette.setColor(group, QPalette::ToolTipBase, c.toolTip);
        // Tool tips keep the full text colour in the disabled group too, unlike the other texts.
        palette.setColor(group, QPalette::ToolTipText, c.text);
    }
    return palette;
}

QString monospacedFamily()
{
    // Looked up once and kept for the life of the program, so a later change of the system's fixed
    // font is not picked up.
    static const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return family;
}

} // namespace

int pixelSize(TextStyle style)
{
    switch (style) {
    case TextStyle::body:
    case TextStyle::headline:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::subheadline:
        return 11;
    case TextStyle::caption:
    case TextStyle::caption2:
        return 10;
    case TextStyle::title3:
        return 15;
    case TextStyle::title2:
        return 17;
    }
    // Reached only by a value outside the cases above, which then gets the body size.
    return 13;
}

// Changes the size alone; family, weight and slant stay as the application's font has them, and
// calling it again on its own result changes nothing.
QFont applicationFont()
{
    QFont result = QApplication::font();
    result.setPixelSize(pixelSize(TextStyle::body));
    return result;
}

QFont::Weight defaultWeight(TextStyle style)
{
    return style == TextStyle::headline ? QFont::DemiBold : QFont::Normal;
}

QFont styleFont(TextStyle style) { return styleFont(style, defaultWeight(style)); }

QFont styleFont(TextStyle style, QFont::Weight weight, FontDesign design)
{
    return systemFont(pixelSize(style), weight, design);
}

// The family is replaced only for the monospaced design. The other designs keep the application's
// family.
QFont systemFont(qreal pixelSize, QFont::Weight weight, FontDesign design)
{
    QFont result = QApplication::font();
    if (design == FontDesign::monospaced)
        result.setFamily(monospacedFamily());
    // QFont takes whole pixels and rejects sizes below 1, so 12.5 becomes 13 and 0.3 becomes 1.
    result.setPixelSize(std::max(1, qRound(pixelSize)));
    result.setWeight(weight);
    return result;
}

// Reads the palette's current colour group. The light window 0xECECEC has lightness 236 and the
// dark one 0x2C2C2E has 45, well to either side of the limit.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// Multiplies the alpha the colour already has instead of replacing it, so fades add up: a colour
// at 0.66 faded by 0.5 ends at 0.33. The clamp keeps an opacity above 1 from passing full alpha.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// For symbols and lines. The disabled fade comes on top of the caller's opacity.
QColor foregroundColor(const QWidget& widget, ThemeColor color, qreal opacity)
{
    const QColor drawn = withOpacity(themeColor(color, widget.palette()), opacity);
    return widget.isEnabled() ? drawn : withOpacity(drawn, disabledOpacity);
}

// The contrast is settled before the opacity is applied, so an opacity below 1 can take the text
// under the readable ratio again.
QColor foregroundTextColor(const QWidget& widget, ThemeColor color, qreal opacity)
{
    const QColor drawn = withOpacity(textColor(color, widget.palette()), opacity);
    return widget.isEnabled() ? drawn : withOpacity(drawn, disabledOpacity);
}

QColor textColor(ThemeColor color, const QPalette& palette)
{
    switch (color) {
    case ThemeColor::primary:
    case ThemeColor::secondary:
        return themeColor(color, palette);
    case ThemeColor::tertiary: {
        QList<QColor> surfaces { palette.color(QPalette::Active, QPalette::Window),
            palette.color(QPalette::Active, QPalette::Base) };
        // Only the colours of the stops matter here, not where they lie, so a unit rectangle
        // serves to build the gradient.
        for (const QGradientStop& stop : backdropGradient(QRectF(0, 0, 1, 1), isDark(palette)).stops())
            surfaces.append(stop.second);
        return faintestReadableText(palette.color(QPalette::WindowText), surfaces);
    }
    default:
        // Coloured text is moved towards white on a dark palette and towards black on a light one,
        // until it reads on both the window and a card. A pale yellow on a light window thus
        // becomes darker than the same yellow used for a symbol.
        return withContrast(themeColor(color, palette), isDark(palette) ? QColor(Qt::white) : QColor(Qt::black),
            palette.color(QPalette::Active, QPalette::Window), palette.color(QPalette::Active, QPalette::Base),
            essentialTextContrast);
    }
}

QColor themeColor(ThemeColor color, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    switch (color) {
    case ThemeColor::primary:
        return text;
    case ThemeColor::secondary:
        return withOpacity(text, secondaryOpacity);
    case ThemeColor::tertiary:
        return withOpacity(text, tertiaryOpacity);
    // Taken from the active group, so the accent does not change when the window is in the
    // background. The other palette roles follow the palette's current group.
    case ThemeColor::accent:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case ThemeColor::separator:
        return withOpacity(text, 0.14);
    case ThemeColor::controlBackground:
        return palette.color(QPalette::Base);
    case ThemeColor::windowBackground:
        return palette.color(QPalette::Window);
    default: {
        const NamedColor named = namedColor(color);
        return fromRgb(isDark(palette) ? named.dark : named.light);
    }
    }
}

QPalette themedPalette(QPalette palette)
{
    // The first surface is the one the text lies on and is what a translucent colour is blended
    // with, so the order matters: placeholders pass the base first, links the window.
    const auto readable = [](const QColor& color, const QColor& towards, const QColor& first, const QColor& second,
                              double ratio) {
        // A translucent role is judged as it shows, laid over what it lies on.
        return withContrast(composited(color, first), towards, first, second, ratio);
    };
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor window = palette.color(group, QPalette::Window);
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        // Disabled placeholders have a lower target, so they can stay fainter than enabled ones.
        const double least = group == QPalette::Disabled ? secondaryTextContrast : essentialTextContrast;
        palette.setColor(group, QPalette::PlaceholderText,
            readable(palette.color(group, QPalette::PlaceholderText), text, base, window, least));
    }
    // A desktop that names no link colour leaves Qt's pure blue, which does
    // not read on a dark window.
    for (auto group : { QPalette::Active, QPalette::Inactive }) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor window = palette.color(group, QPalette::Window);
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        for (auto role : { QPalette::Link, QPalette::LinkVisited })
            palette.setColor(group, role, readable(palette.color(group, role), text, window, base, essentialTextContrast));
    }
    // Pairs each text role with the surface it is drawn on; the window is checked as a second
    // surface for all three.
    const struct {
        QPalette::ColorRole role;
        QPalette::ColorRole surface;
    } disabledTexts[] {
        { QPalette::WindowText, QPalette::Window },
        { QPalette::Text, QPalette::Base },
        { QPalette::ButtonText, QPalette::Button },
    };
    for (const auto& [role, surface] : disabledTexts) {
        // A weak disabled text moves towards its own enabled colour, which keeps its hue in the
        // family of the text it stands for.
        const QColor towards = palette.color(QPalette::Active, role);
        palette.setColor(QPalette::Disabled, role,
            readable(palette.color(QPalette::Disabled, role), towards, palette.color(QPalette::Disabled, surface),
                palette.color(QPalette::Disabled, QPalette::Window), secondaryTextContrast));
    }
    return palette;
}

// The window has to stay on the light side of isDark's limit, because the named colours, shadows
// and text adjustments are chosen by that test.
QPalette lightPalette()
{
    return makePalette({
        .window = fromRgb(0xECECEC),
        .base = fromRgb(0xFFFFFF),
        .alternateBase = fromRgb(0xF4F5F5),
        .text = fromRgb(0x1D1D1F),
        .button = fromRgb(0xFCFCFC),
        .accent = fromRgb(0x007AFF),
        .placeholder = fromRgb(0x8A8A8E),
        .toolTip = fromRgb(0xFFFFF0),
    });
}

// Cards are darker than the window here (0x1E1E1E on 0x2C2C2E), the reverse of the light palette,
// so code cannot count on the base being the lighter of the two.
QPalette darkPalette()
{
    return makePalette({
        .window = fromRgb(0x2C2C2E),
        .base = fromRgb(0x1E1E1E),
        .alternateBase = fromRgb(0x262628),
        .text = fromRgb(0xE8E8EA),
        .button = fromRgb(0x48484A),
        .accent = fromRgb(0x0A84FF),
        .placeholder = fromRgb(0x7C7C80),
        .toolTip = fromRgb(0x3A3A3C),
    });
}

// Starts from the parent, not from the widget's own palette, so colours already set on the widget
// do not feed into the next ones. A null widget or one without a parent gets the application's
// palette.
QPalette inheritedPalette(const QWidget* widget)
{
    if (widget != nullptr && widget->parentWidget() != nullptr)
        return widget->parentWidget()->palette();
    return QApplication::palette();
}

// Works on a copy and touches one role only. An invalid disabledColor means the enabled colour,
// faded.
QPalette withTextColor(QPalette palette, QPalette::ColorRole role, const QColor& color, const QColor& disabledColor)
{
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    palette.setColor(
        QPalette::Disabled, role, disabledColor.isValid() ? disabledColor : withOpacity(color, disabledOpacity));
    return palette;
}

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal limit = std::min(rect.width(), rect.height()) / 2;
    // No corner can take more than half the shorter side. A radius of zero or less, as when a
    // caller subtracts half a pixel from 0, gives a plain rectangle.
    radius = std::clamp(radius, 0.0, limit);
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    // Each corner is one cubic curve that leaves the edge 1.28 × radius before
    // the corner, which gives the smooth (squircle-like) join; its midpoint
    // sits where a circular corner's would.
    const qreal reach = std::min(radius * 1.28, limit);
    // Measured from the corner, the curve's midpoint lies at (reach + 3 × handle) / 8 on both
    // axes, and a circle's at radius × (1 − √½); this solves for handle. A radius of 10 with room
    // to spare gives reach 12.8 and handle about 3.54, and both midpoints lie at 2.93.
    const qreal handle = std::max(0.0, (8 * radius * (1 - M_SQRT1_2) - reach) / 3);
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Runs clockwise from the top edge. Each straight line ends where the next corner's curve
    // begins, and has no length when the corners meet.
    path.moveTo(l + reach, t);
    path.lineTo(r - reach, t);
    path.cubicTo(r - handle, t, r, t + handle, r, t + reach);
    path.lineTo(r, b - reach);
    path.cubicTo(r, b - handle, r - handle, b, r - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + handle, b, l, b - handle, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + handle, l + handle, t, l + reach, t);
    path.closeSubpath();
    return path;
}

// Uses true circular ends, not the smoother corners above. The shorter side sets the radius, so it
// serves upright and level shapes alike: 100 by 22 gets ends of radius 11.
QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void paintRoundedPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRoundedRect(rect, radius));
    // An invalid colour means no border. The border's path is inset by half its width, so the line
    // stays inside the fill.
    if (border.isValid()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border, 1));
        painter.drawPath(continuousRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    }
    painter.restore();
}

} // namespace vexo::ui
