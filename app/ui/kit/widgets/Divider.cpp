/*
 * Draws a separator line by fixing the widget's thickness at one pixel and filling its whole
 * rectangle.
 */
#include "app/ui/kit/widgets/Divider.h"

#include "app/ui/kit/style/Theme.h"

#include <QPainter>

namespace vexo::ui {

Divider::Divider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , orientation_(orientation)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        // The size hint is only 1 by 1, so the expanding policy is what stretches the line.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor(ThemeColor::separator, palette()));
}

} // namespace vexo::ui
