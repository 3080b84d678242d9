#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>

class QPainter;
class QWidget;

namespace vexo::ui {

// The screens' text styles. Sizes are logical pixels, the reference
// platform's points.
enum class TextStyle {
    body, // 13
    headline, // 13, semibold
    callout, // 12
    subheadline, // 11
    caption, // 10
    caption2, // 10
    title3, // 15
    title2, // 17
};

enum class FontDesign {
    standard,
    // No rounded face ships on Linux; the standard face stands in.
    rounded,
    monospaced,
};

int pixelSize(TextStyle style);

// The application's base font: the desktop's face at the body size.
QFont applicationFont();
QFont::Weight defaultWeight(TextStyle style);

// The application font at a style's size and weight.
QFont styleFont(TextStyle style);
QFont styleFont(TextStyle style, QFont::Weight weight, FontDesign design = FontDesign::standard);
// The application font at any size (the screens' "system font at size N").
QFont systemFont(qreal pixelSize, QFont::Weight weight = QFont::Normal, FontDesign design = FontDesign::standard);

// Colour roles and named colours. Roles come from the palette; named colours
// are fixed sRGB values with a light and a dark variant.
enum class ThemeColor {
    primary,
    secondary,
    tertiary,
    accent,
    separator,
    controlBackground,
    windowBackground,
    // The area behind pages (the workspace's sidebar shows it at half opacity).
    underPageBackground,
    red,
    orange,
    yellow,
    green,
    mint,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
    brown,
    gray,
};

// Dark when the window colour is closer to black than to white.
bool isDark(const QPalette& palette);
QColor themeColor(ThemeColor color, const QPalette& palette);
// The colour a text in `color` is drawn in. Primary and secondary are drawn
// as they are (they reach the essential contrast on the window, on a card
// and on the backdrop); a tertiary text is the text colour at the least
// opacity that reaches it there too, so it stays the faintest that reads
// (the tertiary role itself, 3:1, is for symbols and lines); a named colour
// or the accent is deepened (light) or brightened (dark) until it reads at
// the essential contrast on the window and on a card.
QColor textColor(ThemeColor color, const QPalette& palette);
QColor withOpacity(QColor color, qreal opacity);

// How much of its colour a disabled label or symbol keeps.
inline constexpr qreal disabledOpacity = 0.45;
// The colour a painted text or symbol of this widget is drawn in: the theme
// colour from its palette at the opacity, faded while it is disabled.
QColor foregroundColor(const QWidget& widget, ThemeColor color, qreal opacity = 1);
// The same for a text: from textColor().
QColor foregroundTextColor(const QWidget& widget, ThemeColor color, qreal opacity = 1);

// The palettes the program paints with when it picks the appearance itself
// (tests and screenshots); on a desktop the system's palette is used.
QPalette lightPalette();
QPalette darkPalette();
// A desktop's palette with the roles it may leave weak made readable: the
// placeholder text at 4.5:1 on fields and windows, the disabled texts at 3:1
// on what they lie on. Every other role stays the desktop's. The house style
// applies it to the palette the application starts from (and rebuilds at a
// desktop's theme change), so KDE's and GNOME's own palettes read too.
QPalette themedPalette(QPalette palette);

// The palette a widget inherits from its parent (or the application), which a
// widget that overrides one role reads its theme colours from.
QPalette inheritedPalette(const QWidget* widget);
// The palette with one text role in `color`, active and inactive, and faded
// while disabled: how a widget draws its own text in a theme colour.
// `disabledColor`, when valid, is the colour while disabled instead.
QPalette withTextColor(
    QPalette palette, QPalette::ColorRole role, const QColor& color, const QColor& disabledColor = QColor());

// A rounded rectangle whose corners ease into the straight edges (continuous
// corners) instead of meeting them as quarter circles.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);
// Fully rounded ends.
QPainterPath capsule(const QRectF& rect);
// Fills a continuous rounded rectangle and, when border is valid, draws a
// 1 px border inside its edge so the shape never grows.
void paintRoundedPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
    const QColor& border = QColor());

} // namespace vexo::ui
