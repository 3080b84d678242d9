#include "app/ui/home/VexoDog.h"

#include "app/ui/home/DogArt.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/motion/AnimationClock.h"

#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

// The face is drawn at least this often while it moves.
constexpr int longestFaceFrameMilliseconds = 500;

// The largest rectangle of the outer frame's proportions inside the widget,
// centred; returns the scale from the outer frame's points.
qreal fitScale(const QWidget& widget, QSizeF outer)
{
    return std::min(widget.width() / outer.width(), widget.height() / outer.height());
}

void drawArt(QPainter& painter, const QWidget& widget, const QString& name, const QRectF& target)
{
    const QSize logical = target.size().toSize();
    const QImage image = dogArtImage(name, logical, widget.devicePixelRatioF());
    painter.drawImage(target, image);
}

} // namespace

VexoDog::VexoDog(DogMode mode, const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , mode_(mode)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , timeline_(new AnimationTimeline(this, reducesMotion))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A picture to a screen reader; the role first, as naming may make the
    // interface.
    setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(dogAccessibleName(mode));
}

void VexoDog::setMode(DogMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    setAccessibleNameIfChanged(this, dogAccessibleName(mode));
    update();
}

QString VexoDog::currentFrameName() const
{
    return dogFrameName(mode_, clock_.now(), reducesMotion_);
}

bool VexoDog::isTicking() const
{
    return timeline_->isTicking();
}

void VexoDog::paintEvent(QPaintEvent*)
{
    const qreal scale = fitScale(*this, dogOuterSize);
    const QSizeF outer = dogOuterSize * scale;
    const QSizeF frame = dogFrameSize(mode_) * scale;
    const QRectF outerRect(QPointF((width() - outer.width()) / 2, (height() - outer.height()) / 2), outer);
    // Centred across, standing on the outer frame's bottom edge.
    const QRectF target(
        QPointF(outerRect.center().x() - frame.width() / 2, outerRect.bottom() - frame.height()), frame);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawArt(painter, *this, currentFrameName(), target);
}

VexoFace::VexoFace(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , timeline_(new AnimationTimeline(this, reducesMotion))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(faceAccessibleName());
    // The wobble moves a few points a second: a frame is drawn once the face
    // has moved half a device pixel, not thirty times a second.
    timeline_->setNextFrameDelay([this] {
        const double pixelsPerPoint = fitScale(*this, faceOuterSize) * devicePixelRatioF();
        return faceFrameDelay(clock_.now(), 0.5 / std::max(pixelsPerPoint, 0.01), AnimationTimeline::frameMilliseconds,
            longestFaceFrameMilliseconds);
    });
}

FaceWobble VexoFace::currentWobble() const
{
    return faceWobble(clock_.now(), reducesMotion_);
}

bool VexoFace::isTicking() const
{
    return timeline_->isTicking();
}

void VexoFace::paintEvent(QPaintEvent*)
{
    const qreal scale = fitScale(*this, faceOuterSize);
    const QSizeF image = faceImageSize * scale;
    const QPointF centre = QRectF(rect()).center();
    const QRectF target(centre - QPointF(image.width() / 2, image.height() / 2), image);
    const FaceWobble wobble = currentWobble();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Both the breathing and the sway pivot on the bottom centre.
    const QPointF pivot(target.center().x(), target.bottom());
    painter.translate(pivot);
    painter.rotate(wobble.angle);
    painter.scale(wobble.scale, wobble.scale);
    painter.translate(-pivot);
    drawArt(painter, *this, QStringLiteral("DogFace"), target);
}

} // namespace vexo::ui
