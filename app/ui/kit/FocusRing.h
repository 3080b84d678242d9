#pragma once

#include <QPainterPath>

class QPainter;
class QPalette;
class QStyleOption;

namespace vexo::ui {

// The width of the ring drawn around the control that has the keyboard
// focus; controls keep this much room inside their edges for it.
inline constexpr qreal focusRingWidth = 2;

// The ring shows once the keyboard has moved the focus in the window, as the
// desktop's own controls do, not after a click.
bool showsFocusRing(const QStyleOption& option);

// Strokes the ring along `shape` (the outline of the focused control) in the
// accent colour. Custom-painted controls call it too, so every ring looks the
// same.
void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette);

} // namespace vexo::ui
