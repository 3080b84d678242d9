#include "app/ui/home/ProgressRing.h"

#include "app/model/Texts.h"
#include "app/ui/home/Blur.h"
#include "app/ui/home/HomeStyle.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/motion/AnimationClock.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

constexpr qreal padding = ProgressRing::lineWidth / 2;
constexpr qreal glowInnerRadius = 30;
constexpr qreal glowOuterRadius = 170;
constexpr qreal shadowRadius = 12;
constexpr qreal shadowOpacity = 0.45;
constexpr qreal sparkLength = 0.1;
constexpr qreal sparkWidth = 6;
constexpr qreal sparkDegreesPerSecond = 220;
constexpr int easingMilliseconds = 600;

// The circle the ring's line runs along, for a square of `side`.
qreal lineRadius(qreal side) { return side / 2 - padding; }

// An arc of the circle, starting `startDegrees` clockwise from three o'clock
// and running `fraction` of a turn clockwise.
QPainterPath clockwiseArc(QPointF centre, qreal radius, qreal startDegrees, qreal fraction)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, -startDegrees);
    path.arcTo(box, -startDegrees, -360 * std::clamp(fraction, 0.0, 1.0));
    return path;
}

} // namespace

ProgressRing::ProgressRing(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , timeline_(new AnimationTimeline(this, reducesMotion))
    , easing_(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read as what it shows: how far the scan or the cleanup has come. The
    // role first: naming it may make the interface, which is kept.
    setAccessibleProgress(this, 0);
    setAccessibleName(translated("Progress"));
    timeline_->setPaused(true);
    easing_->setDuration(easingMilliseconds);
    easing_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(easing_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setDisplayedProgress(value.toDouble()); });
    // The curve's last step may round; the ring ends exactly on the value.
    connect(easing_, &QVariantAnimation::finished, this, [this] { setDisplayedProgress(progress_); });
}

void ProgressRing::setProgress(double progress)
{
    if (!std::isfinite(progress))
        progress = 0;
    if (progress == progress_)
        return;
    progress_ = progress;
    setAccessibleProgress(this, std::clamp(progress, 0.0, 1.0));
    easing_->stop();
    if (reducesMotion_ || !isVisible()) {
        setDisplayedProgress(progress);
        return;
    }
    easing_->setStartValue(displayedProgress_);
    easing_->setEndValue(progress);
    easing_->start();
}

void ProgressRing::setActive(bool active)
{
    if (active == isActive_)
        return;
    isActive_ = active;
    timeline_->setPaused(!active);
    update();
}

void ProgressRing::setColors(const QList<ThemeColor>& colors)
{
    if (colors.isEmpty() || colors == colors_)
        return;
    colors_ = colors;
    update();
}

bool ProgressRing::isTicking() const { return timeline_->isTicking(); }

void ProgressRing::setDisplayedProgress(double progress)
{
    displayedProgress_ = progress;
    update();
}

QImage ProgressRing::glowLayer(QSize size, qreal ratio) const
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QRadialGradient gradient(centre, glowOuterRadius);
    const QColor first = withOpacity(themeColor(colors_.first(), palette()), isActive_ ? 0.3 : 0.16);
    gradient.setColorAt(0, first);
    gradient.setColorAt(glowInnerRadius / glowOuterRadius, first);
    gradient.setColorAt(1, withOpacity(first, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal radius = lineRadius(size.width());
    painter.drawEllipse(centre, radius, radius);
    return image;
}

QImage ProgressRing::stillLayer(QSize size, qreal ratio) const
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal radius = lineRadius(size.width());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(themeColor(ThemeColor::primary, palette()), 0.08), lineWidth, Qt::SolidLine,
        Qt::FlatCap));
    painter.drawEllipse(centre, radius, radius);

    // Below 0.001 the arc is not drawn at all, shadow included.
    if (displayedProgress_ <= 0.001)
        return image;
    const QPainterPath arc = clockwiseArc(centre, radius, -90, std::max(displayedProgress_, 0.0001));
    const QList<QColor> colors = resolvedColors(colors_, palette());

    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter shadowPainter(&shadow);
        shadowPainter.setRenderHint(QPainter::Antialiasing);
        shadowPainter.scale(ratio, ratio);
        shadowPainter.setPen(QPen(withOpacity(colors.first(), shadowOpacity), lineWidth, Qt::SolidLine, Qt::RoundCap));
        shadowPainter.drawPath(arc);
    }
    shadow = blurredImage(shadow, shadowRadius * ratio);
    shadow.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), shadow);

    // Qt's conic gradient runs counter-clockwise from its angle; the ring's
    // runs clockwise from the top, so the stops are laid out backwards from 90°.
    QConicalGradient gradient(centre, 90);
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors.first());
        gradient.setColorAt(1, colors.first());
    } else {
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(1 - static_cast<qreal>(i) / static_cast<qreal>(colors.size() - 1), colors[i]);
    }
    painter.setPen(QPen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
    return image;
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    const int side = std::min(width(), height());
    if (side <= 2 * padding)
        return;
    const QSize square(side, side);
    const qreal ratio = devicePixelRatioF();
    const bool dark = isDark(palette());
    const CacheKey glowKey { square, ratio, 0, isActive_, dark, colors_ };
    if (glow_.isNull() || glowKey != glowKey_) {
        glow_ = glowLayer(square, ratio);
        glowKey_ = glowKey;
    }
    const CacheKey stillKey { square, ratio, displayedProgress_, false, dark, colors_ };
    if (still_.isNull() || stillKey != stillKey_) {
        still_ = stillLayer(square, ratio);
        stillKey_ = stillKey;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
    const QPointF centre = origin + QPointF(side / 2.0, side / 2.0);
    const double t = clock_.now();

    painter.save();
    if (isActive_) {
        const qreal scale = 1 + 0.05 * std::sin(2.4 * t);
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
    }
    painter.drawImage(origin, glow_);
    painter.restore();

    painter.drawImage(origin, still_);

    if (isActive_) {
        const qreal turn = std::fmod(t * sparkDegreesPerSecond, 360.0);
        painter.setPen(QPen(withOpacity(QColor(Qt::white), 0.85), sparkWidth, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clockwiseArc(centre, lineRadius(side), turn, sparkLength));
    }
}

} // namespace vexo::ui
