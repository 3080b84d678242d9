/*
 * Derives control colours from the palette's Active group, often by laying the text colour thinly
 * over a surface, which darkens a light theme and lightens a dark one with one formula. Some
 * results are flattened to opaque, while outlines, the scroll handle and borderless fills stay
 * translucent and take on what lies behind them. No function here knows of a disabled state;
 * whoever paints has to fade the result.
 */
#include "app/ui/kit/style/ControlColors.h"

#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/Theme.h"

namespace vexo::ui {
namespace {

QColor text(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::WindowText); }

// The text colour at `opacity` over `base`, as one opaque colour.
QColor textOver(const QPalette& palette, qreal opacity, const QColor& base)
{
    return composited(withOpacity(text(palette), opacity), base);
}

} // namespace

QColor windowSurface(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Window); }

QColor cardSurface(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Base); }

QColor popUpFill(const QPalette& palette)
{
    return isDark(palette) ? textOver(palette, 0.08, windowSurface(palette)) : cardSurface(palette);
}

QColor popUpBorder(const QPalette& palette) { return textOver(palette, 0.18, popUpFill(palette)); }

QColor bezelFill(const QPalette& palette, const BezelState& state)
{
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    if (state.isProminent) {
        // The title on it is essential: the fill deepens until it reads.
        const QColor title = palette.color(QPalette::Active, QPalette::HighlightedText);
        // A light title, such as white with luminance 1, pushes the fill toward black; a dark
        // title pushes it toward white.
        const QColor away = relativeLuminance(title) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        // The title stands in as both backgrounds: with opaque colours the ratio is the same
        // whichever of the two lies on top.
        const QColor fill = withContrast(accent, away, title, title, essentialTextContrast);
        if (state.isPressed)
            return fill.darker(118);
        // Lightening brings the fill closer to a light title, so the contrast has to be
        // established again.
        return state.isHovered ? withContrast(fill.lighter(106), away, title, title, essentialTextContrast) : fill;
    }
    const bool dark = isDark(palette);
    if (state.isBorderless) {
        // The order of the tests sets the priority: pressed beats checked, and checked beats
        // hovered. The bordered case below keeps the same order.
        if (state.isPressed)
            return withOpacity(text(palette), dark ? 0.2 : 0.14);
        if (state.isChecked)
            return withOpacity(accent, 0.18);
        return state.isHovered ? withOpacity(text(palette), dark ? 0.12 : 0.07) : QColor(Qt::transparent);
    }
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    if (state.isPressed)
        return textOver(palette, dark ? 0.16 : 0.12, button);
    if (state.isChecked)
        return composited(withOpacity(accent, 0.2), button);
    return state.isHovered ? textOver(palette, 0.06, button) : button;
}

QColor bezelBorder(const QPalette& palette, const BezelState& state)
{
    if (state.isProminent || state.isBorderless)
        return {};
    return withOpacity(text(palette), isDark(palette) ? 0.12 : 0.2);
}

QColor bezelText(const QPalette& palette, const BezelState& state)
{
    if (state.isProminent)
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    return palette.color(QPalette::Active, QPalette::ButtonText);
}

QColor fieldFill(const QPalette& palette)
{
    const QColor base = cardSurface(palette);
    // On a dark card the field would be the card's own colour: lift it.
    return isDark(palette) ? textOver(palette, 0.07, base) : base;
}

QColor fieldBorder(const QPalette& palette)
{
    return withOpacity(text(palette), isDark(palette) ? 0.24 : 0.28);
}

QColor indicatorBorder(const QPalette& palette)
{
    // Starts from a 45% mix of text over card and moves toward the full text colour until the
    // outline reaches 3:1 on both surfaces.
    return withContrast(textOver(palette, 0.45, cardSurface(palette)), text(palette), windowSurface(palette),
        cardSurface(palette), secondaryTextContrast);
}

QColor indicatorFill(const QPalette& palette) { return fieldFill(palette); }

QColor indicatorOnFill(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Highlight); }

QColor segmentTrack(const QPalette& palette)
{
    return textOver(palette, isDark(palette) ? 0.1 : 0.07, windowSurface(palette));
}

QColor segmentSelectedFill(const QPalette& palette)
{
    // On dark palettes the chip takes 24% of the text colour against the track's 10%, which sets
    // it apart from the track.
    return isDark(palette) ? textOver(palette, 0.24, windowSurface(palette)) : cardSurface(palette);
}

QColor scrollHandle(const QPalette& palette, bool isActive)
{
    return withOpacity(text(palette), isActive ? 0.5 : 0.3);
}

} // namespace vexo::ui
