#pragma once

#include <QColor>
#include <QPalette>

namespace vexo::ui {

// The colours the house style draws controls with, all from the palette, so
// a light and a dark palette (the desktop's or the program's own) both give
// the same look.

// What a button, tool button or pop-up button looks like at the moment.
struct BezelState {
    bool isPressed = false;
    bool isHovered = false;
    // The window's default action: filled with the accent colour.
    bool isProminent = false;
    // A flat or tool-bar button shows its bezel only under the pointer.
    bool isBorderless = false;
    bool isChecked = false;
};

// The fill of a button's capsule; transparent for a borderless button that
// is neither hovered, pressed nor checked.
QColor bezelFill(const QPalette& palette, const BezelState& state);
// The hairline around a button, pop-up button or text field; invalid when the
// bezel has none.
QColor bezelBorder(const QPalette& palette, const BezelState& state);
// The title and symbol on a bezel.
QColor bezelText(const QPalette& palette, const BezelState& state);

// A text field's fill and edge.
QColor fieldFill(const QPalette& palette);
QColor fieldBorder(const QPalette& palette);

// The outline of an unticked check box or radio button: it must show on the
// window and on a card, so it reaches the secondary contrast on both.
QColor indicatorBorder(const QPalette& palette);
QColor indicatorFill(const QPalette& palette);
// A ticked box: accent fill, white mark.
QColor indicatorOnFill(const QPalette& palette);

// The segmented tab bar: the track behind the tabs and the raised chip of
// the selected one.
QColor segmentTrack(const QPalette& palette);
QColor segmentSelectedFill(const QPalette& palette);

// The scroll bar's handle; the track stays clear.
QColor scrollHandle(const QPalette& palette, bool isActive);

// A pop-up button's list: a light surface, or in the dark one raised a
// little above the window so it stands off what it covers.
QColor popUpFill(const QPalette& palette);
// The list's hairline edge.
QColor popUpBorder(const QPalette& palette);

// The two surfaces controls sit on: the window and a card.
QColor windowSurface(const QPalette& palette);
QColor cardSurface(const QPalette& palette);

} // namespace vexo::ui
