#include "app/ui/home/HomeStyle.h"

#include <QWidget>

namespace vexo::ui {

QColor materialFill(const QPalette& palette)
{
    return withOpacity(themeColor(materialColor, palette), materialOpacity);
}

QColor hairline(const QPalette& palette, qreal opacity)
{
    return withOpacity(themeColor(ThemeColor::primary, palette), opacity);
}

bool showsFocusRing(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QList<QColor> resolvedColors(const QList<ThemeColor>& colors, const QPalette& palette)
{
    QList<QColor> result;
    result.reserve(colors.size());
    for (ThemeColor color : colors)
        result.append(themeColor(color, palette));
    return result;
}

} // namespace vexo::ui
