/*
 * Derives the home screen's colours from the palette. Surfaces and hairlines take a theme colour
 * and change only its opacity, while the focus ring and the capsule fills go through withContrast
 * to stay distinguishable.
 */
#include "app/ui/home/HomeStyle.h"

#include "app/ui/home/HomeBackground.h"
#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/FocusRing.h"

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
    // Qt sets this attribute on the window rather than on the focused widget, hence the step
    // through window().
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor homeFocusRingColor(const QPalette& palette)
{
    // The home background follows the palette's lightness, as the widget does.
    return withContrast(focusRingColor(palette), themeColor(ThemeColor::primary, palette),
        HomeBackground::extremeColors(isDark(palette)), focusRingContrast);
}

QList<QColor> fillUnderTitle(const QList<QColor>& colors, const QColor& title, const QFont& font)
{
    // Fills move away from the title's own lightness: a white title has luminance 1, so they move
    // toward black.
    const QColor away = relativeLuminance(title) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    QList<QColor> result;
    result.reserve(colors.size());
    for (const QColor& color : colors)
        result.append(withContrast(color, away, QList<QColor> { title }, textContrastFor(font)));
    return result;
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
