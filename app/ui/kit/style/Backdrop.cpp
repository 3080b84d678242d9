/*
 * Supplies the tinted surfaces behind sidebars and selected rows, worked out from the palette or a
 * light/dark flag. The selection panel and chosenRowSurface() share one opacity, so the colour
 * that texts are measured against matches the tint that gets painted. Changing the opacity changes
 * both.
 */
#include "app/ui/kit/style/Backdrop.h"

#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/Theme.h"

#include <QPainter>

namespace vexo::ui {
namespace {

constexpr qreal selectionRadius = 8;
constexpr qreal selectionOpacity = 0.16;

} // namespace

QLinearGradient backdropGradient(const QRectF& area, bool isDark)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, isDark ? QColor::fromRgbF(0.07f, 0.09f, 0.16f) : QColor::fromRgbF(0.93f, 0.96f, 1.0f));
    gradient.setColorAt(1, isDark ? QColor::fromRgbF(0.11f, 0.08f, 0.20f) : QColor::fromRgbF(0.97f, 0.94f, 1.0f));
    return gradient;
}

void paintSidebarBackground(QPainter& painter, const QRectF& area, const QPalette& palette)
{
    painter.fillRect(area, backdropGradient(area, isDark(palette)));
}

void paintSelectionPanel(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    paintRoundedPanel(
        painter, rect, selectionRadius, withOpacity(themeColor(ThemeColor::accent, palette), selectionOpacity));
}

// Flattened over Base, because contrast is measured against opaque backgrounds and the bare tint
// is translucent.
QColor chosenRowSurface(const QPalette& palette)
{
    return composited(withOpacity(themeColor(ThemeColor::accent, palette), selectionOpacity),
        palette.color(QPalette::Active, QPalette::Base));
}

} // namespace vexo::ui
