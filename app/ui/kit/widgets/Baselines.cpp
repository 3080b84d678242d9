#include "app/ui/kit/widgets/Baselines.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace vexo::ui {

void alignFirstBaselines(const QList<QWidget*>& widgets)
{
    int largest = 0;
    for (const QWidget* widget : widgets)
        largest = std::max(largest, widget->fontMetrics().ascent());
    for (QWidget* widget : widgets) {
        QMargins margins = widget->contentsMargins();
        margins.setTop(largest - widget->fontMetrics().ascent());
        widget->setContentsMargins(margins);
    }
}

} // namespace vexo::ui
