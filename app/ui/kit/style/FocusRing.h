#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>

class QPainter;
class QPalette;
class QStyleOption;
class QStyleOptionViewItem;

// The focus ring of every control, drawn by the house style for the stock
// ones and by the program for what it paints itself (list rows, the
// sidebar): the one place its colour and width are set, so a restyle changes
// them all.
namespace vexo::ui {

inline constexpr qreal focusRingWidth = 2;

// Painted rows keep this much room at their sides for the ring: their content
// is drawn inset by it, and their list reaches as far past its neighbours
// (FullHeightListView::addWithFocusRoom) so the content still lines up.
inline constexpr int rowFocusRoom = 4;
QRect rowContentRect(const QRect& row);
// The ring is an edge people follow: it reaches this against the window, a
// card and the backdrop it is drawn on, and is drawn opaque so the figure
// holds on whatever lies under it.
inline constexpr double focusRingContrast = 3.0;
QColor focusRingColor(const QPalette& palette);

// A ring just inside the rectangle, with the corner radius.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QPalette& palette);
// A ring stroked along `shape` (the outline of the focused control, a capsule
// or a circle).
void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette);

// Rows show the ring on the keyboard's row (the list's current one) while the
// list has the focus, so moving with the arrow keys is always visible.
bool showsRowFocus(const QStyleOptionViewItem& option);
// A control shows it once the keyboard has moved the focus in the window, as
// the desktop's own controls do, not after a click.
bool showsFocusRing(const QStyleOption& option);

} // namespace vexo::ui
