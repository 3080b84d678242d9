#pragma once

#include <QList>

class QWidget;

// Tab and Shift-Tab move through a window's controls in reading order: the
// order of the layouts (as they lay their widgets out, top to bottom and left
// to right), then widgets outside any layout by their place, whatever order
// the widgets were made in. A screen made after the status bar, or a card a
// report adds later, still comes where it is seen. A root widget (the
// workspace, a sheet, the settings) hands its focusNextPrevChild() here.
namespace vexo::ui {

// A control Tab stops at: shown, enabled, taking the focus by Tab, and not
// handing it on to another widget.
bool isTabStop(const QWidget& widget);

// The widget's own children in reading order: the laid-out ones as their
// layouts place them; each of the others (a button placed in a corner by
// hand, an overlay) before the first laid-out one that starts below its top
// edge, top to bottom and left to right among themselves.
QList<QWidget*> childrenInReadingOrder(const QWidget& widget);

// The tab stops inside root, in reading order.
QList<QWidget*> tabStops(const QWidget& root);

// Moves the focus from the focus widget to the next (or previous) stop inside
// root, wrapping around at the ends, and scrolls the page around the new
// focus to show it. False when root has no stop.
bool moveFocusInReadingOrder(QWidget& root, bool forward);

// Scrolls every scrolling page around the widget so it is in sight.
void bringIntoView(QWidget& widget);

// Puts the laid-out children of every widget below root (root included) in
// reading order among themselves: a screen reader reads a widget's children
// in the order they were made, which is not always where they are seen (a
// card inserted above others later, a Cancel made after its OK). A tab
// widget's tab bar comes before its pages. Widgets outside the layouts keep
// their place, so overlays stay on top. Call again after adding widgets.
void orderChildrenAsSeen(QWidget& root);

} // namespace vexo::ui
