#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

class QPainter;
class QPalette;

namespace vexo::ui {

// The tinted backdrop of the home face, a soft blue-to-violet gradient from
// the top-left corner of `area` to its bottom-right one. The workspace's
// sidebar is painted in it too, so both faces of the window belong together.
QLinearGradient backdropGradient(const QRectF& area, bool isDark);

// The workspace's sidebar column, under the toolbar as well.
void paintSidebarBackground(QPainter& painter, const QRectF& area, const QPalette& palette);
// The highlight behind the selected entry of a sidebar or list.
void paintSelectionPanel(QPainter& painter, const QRectF& rect, const QPalette& palette);
// A chosen row of a list on a card, under the accent tint at its strongest
// (the selection panel's): what a row's texts must also read on.
QColor chosenRowSurface(const QPalette& palette);

} // namespace vexo::ui
