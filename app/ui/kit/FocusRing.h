#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>

class QPainter;
class QPalette;
class QStyleOptionViewItem;

// The focus ring of what the program paints itself (list rows, the sidebar):
// the one place its colour and width are set, so a restyle changes them all.
namespace vexo::ui {

inline constexpr qreal focusRingWidth = 2;

// Painted rows keep this much room at their sides for the ring: their content
// is drawn inset by it, and their list reaches as far past its neighbours
// (FullHeightListView::addWithFocusRoom) so the content still lines up.
inline constexpr int rowFocusRoom = 4;
QRect rowContentRect(const QRect& row);
QColor focusRingColor(const QPalette& palette);

// A ring just inside the rectangle, with the corner radius.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QPalette& palette);

// Rows show the ring on the keyboard's row (the list's current one) while the
// list has the focus, so moving with the arrow keys is always visible.
bool showsRowFocus(const QStyleOptionViewItem& option);

} // namespace vexo::ui
