#pragma once

#include <QColor>
#include <QList>

class QFont;

namespace vexo::ui {

// The colour seen when `top` (which may be translucent) lies over the opaque
// `bottom`.
QColor composited(const QColor& top, const QColor& bottom);

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& color);

// How far apart two colours read, from 1:1 (the same) to 21:1 (black on
// white): `foreground` is laid over the opaque `background` first.
double contrastRatio(const QColor& foreground, const QColor& background);

// Texts people act on (paths, sizes, states) reach this against their
// background; secondary texts and the edges of controls reach the other.
inline constexpr double essentialTextContrast = 4.5;
inline constexpr double secondaryTextContrast = 3.0;

// Large text (18.66 px bold, 24 px otherwise) needs only the secondary
// contrast; every other text the essential one.
double textContrastFor(const QFont& font);

// `color` moved toward `towards` just far enough to reach `ratio` against
// both backgrounds (or all the way, when even that does not). A colour that
// already reaches it comes back unchanged.
QColor withContrast(const QColor& color, const QColor& towards, const QColor& firstBackground,
    const QColor& secondBackground, double ratio);
// The same against every one of `backgrounds`.
QColor withContrast(const QColor& color, const QColor& towards, const QList<QColor>& backgrounds, double ratio);

} // namespace vexo::ui
