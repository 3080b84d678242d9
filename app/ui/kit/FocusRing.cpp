#include "app/ui/kit/FocusRing.h"

#include "app/ui/kit/ControlColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vexo::ui {

bool showsFocusRing(const QStyleOption& option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColor(palette), focusRingWidth));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace vexo::ui
