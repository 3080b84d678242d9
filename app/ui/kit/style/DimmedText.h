#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QColor>
#include <QPalette>

namespace vexo::ui {

// The colour to draw a text in `color` with under a painter opacity of
// `opacity` (a dimmed row), so that, faded, it still reads as textColor()
// promises on the window and on a card: made more opaque first, then moved
// away from the surfaces when even that is not enough.
QColor textColorUnder(qreal opacity, ThemeColor color, const QPalette& palette);

} // namespace vexo::ui
