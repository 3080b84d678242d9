#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>

class QWidget;

namespace vexo::ui {

// The home screen's own colours and surfaces.

// The translucent fill of tiles, rows and soft buttons over the home
// background: this system has no blurring material, so the control colour
// at half strength stands in for it.
inline constexpr ThemeColor materialColor = ThemeColor::controlBackground;
inline constexpr qreal materialOpacity = 0.55;
QColor materialFill(const QPalette& palette);
// The hairline around those surfaces: the primary colour at 6 %.
QColor hairline(const QPalette& palette, qreal opacity = 0.06);

// Fixed sRGB colours of the home screen (red, green, blue from 0 to 1).
inline QColor rgbF(double red, double green, double blue) { return QColor::fromRgbF(red, green, blue); }

// A focus ring shows only once the keyboard has moved the focus in the
// window, as the desktop's own controls do.
bool showsFocusRing(const QWidget& widget);

// The focus ring over the home background: the kit's ring colour, moved
// further toward the text where the background's tints would weaken it.
QColor homeFocusRingColor(const QPalette& palette);

// A capsule's fill under its title: each colour deepened (or, under a dark
// title, lightened) until the title reads on it at the bar for its font.
QList<QColor> fillUnderTitle(const QList<QColor>& colors, const QColor& title, const QFont& font);

QList<QColor> resolvedColors(const QList<ThemeColor>& colors, const QPalette& palette);

} // namespace vexo::ui
