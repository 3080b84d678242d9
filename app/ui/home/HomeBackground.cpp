/*
 * Renders a gradient with two blurred, tinted circles into an image and keeps it, so that ordinary
 * repaints only copy pixels. paintEvent renders again when the size, the dark or light palette or
 * the pixel ratio differs from the cached image. extremeColors works from the same gradient and
 * circle table without painting, so a change to the table reaches both.
 */
#include "app/ui/home/HomeBackground.h"

#include "app/ui/home/Blur.h"
#include "app/ui/home/HomeStyle.h"
#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

// Sizes and the offset are in logical pixels, the offset counted from the centre of the area; the
// opacity is picked by light or dark mode.
struct BlurredCircle {
    ThemeColor color;
    qreal lightOpacity;
    qreal darkOpacity;
    qreal frameWidth;
    qreal blurRadius;
    QPointF offset;
};

constexpr BlurredCircle circles[] = {
    { ThemeColor::cyan, 0.22, 0.18, 420, 120, { -260, -180 } },
    { ThemeColor::purple, 0.18, 0.20, 460, 140, { 280, 200 } },
};

// The circles are blurred at a fraction of the size: a blur this wide hides
// the coarser grid, and it keeps the one-time painting quick.
constexpr qreal blurScale = 1.0 / 6;

// Returns the small layer, which render stretches over the whole area. For 900 x 600 it is 150 x
// 100, and the cyan circle sits at (190, 120) in full-size coordinates with a diameter of 420.
QImage circleLayer(QSize size, const BlurredCircle& circle, const QColor& color)
{
    // At least 1 pixel each way, as a tiny widget would otherwise round to an empty image.
    const QSize small(std::max(1, qRound(size.width() * blurScale)), std::max(1, qRound(size.height() * blurScale)));
    QImage layer(small, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(blurScale, blurScale);
        // A circle in a frame of the given width and the container's height.
        const qreal diameter = std::min<qreal>(circle.frameWidth, size.height());
        const QPointF centre = QRectF(QPointF(0, 0), QSizeF(size)).center() + circle.offset;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
    }
    // The radius shrinks with the layer: 120 becomes 20, which is 120 again once stretched.
    return blurredImage(layer, circle.blurRadius * blurScale);
}

} // namespace

HomeBackground::HomeBackground(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the area before painting, so paintEvent has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QImage HomeBackground::render(QSize size, bool isDark, qreal devicePixelRatio)
{
    // Allocated in device pixels; with the ratio set on the image, the painter below works in
    // logical ones.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.fillRect(area, backdropGradient(area, isDark));
    const QPalette palette = isDark ? darkPalette() : lightPalette();
    for (const BlurredCircle& circle : circles) {
        const QColor color = withOpacity(themeColor(circle.color, palette), isDark ? circle.darkOpacity : circle.lightOpacity);
        painter.drawImage(area, circleLayer(size, circle, color));
    }
    return image;
}

// Gives four colours per gradient stop: the bare stop, each circle alone over it, and both stacked
// in drawing order. The circles count at full strength, as in their unblurred middle.
QList<QColor> HomeBackground::extremeColors(bool isDark)
{
    const QPalette palette = isDark ? darkPalette() : lightPalette();
    QList<QColor> result;
    for (const QGradientStop& stop : backdropGradient(QRectF(0, 0, 1, 1), isDark).stops()) {
        QColor under = stop.second;
        result.append(under);
        for (const BlurredCircle& circle : circles) {
            const QColor color
                = withOpacity(themeColor(circle.color, palette), isDark ? circle.darkOpacity : circle.lightOpacity);
            result.append(composited(color, stop.second));
            under = composited(color, under);
        }
        result.append(under);
    }
    return result;
}

void HomeBackground::paintEvent(QPaintEvent*)
{
    const bool isDarkNow = isDark(palette());
    const qreal ratio = devicePixelRatioF();
    // Rounding undoes the cut to whole device pixels: a width of 101 at ratio 1.25 is stored as
    // 126, which gives 100.8 and rounds back to 101.
    if (cache_.isNull() || cache_.deviceIndependentSize().toSize() != size() || cacheIsDark_ != isDarkNow
        || cache_.devicePixelRatio() != ratio) {
        cache_ = render(size(), isDarkNow, ratio);
        cacheIsDark_ = isDarkNow;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), cache_);
}

} // namespace vexo::ui
