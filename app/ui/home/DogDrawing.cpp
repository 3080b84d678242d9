/*
 * Supplies the shapes, fills and small details that the puppy's pictures share. The shape
 * functions return paths or points and touch no painter, so a caller can rotate, unite or clip the
 * result before handing it to fillAndOutline. The painting functions leave their last pen and
 * brush on the painter, so callers set their own before drawing on.
 */
#include "app/ui/home/DogDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace vexo::ui::dog {
namespace {

// QTransform applies the last step added first: the pivot moves to the origin, the turn happens,
// and the pivot moves back. With y down, positive degrees turn clockwise: (1, 0) turned by 90
// about the origin becomes (0, 1).
QTransform rotation(QPointF pivot, qreal degrees)
{
    QTransform transform;
    transform.translate(pivot.x(), pivot.y());
    transform.rotate(degrees);
    transform.translate(-pivot.x(), -pivot.y());
    return transform;
}

} // namespace

const Colors& colors()
{
    static const Colors palette;
    return palette;
}

// The pen is centred on the path, so half the width falls outside the shape: 1.1 points at the
// default 2.2.
void fillAndOutline(QPainter& painter, const QPainterPath& path, const QBrush& fill, qreal width)
{
    painter.setBrush(fill);
    if (width > 0)
        painter.setPen(QPen(colors().outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(path);
}

QBrush furBrush(const QPainterPath& path, const QColor& light, const QColor& dark)
{
    // The gradient is fixed to the path's present box, so the path must already be in its final
    // place. In a box 100 high the top 55 stay light and the rest darkens.
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.center().x(), box.top(), box.center().x(), box.bottom());
    gradient.setColorAt(0, light);
    gradient.setColorAt(0.55, light);
    gradient.setColorAt(1, dark);
    return QBrush(gradient);
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry, qreal degrees)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return degrees == 0 ? path : rotated(path, centre, degrees);
}

QPainterPath rotated(const QPainterPath& path, QPointF pivot, qreal degrees)
{
    return rotation(pivot, degrees).map(path);
}

QPointF rotatedPoint(QPointF point, QPointF pivot, qreal degrees)
{
    return rotation(pivot, degrees).map(point);
}

// The round caps reach half the width past both ends: a limb from (0, 0) to (0, 28) of width 13
// covers y from -6.5 to 34.5.
QPainterPath limb(QPointF from, QPointF to, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    return stroker.createStroke(line).simplified();
}

QPainterPath taperedBand(const QVector<QPointF>& centreLine, qreal startWidth, qreal endWidth)
{
    // One outline: down one side, round the tip, back up the other side and
    // round the start, so the fill and its outline have no seams.
    QPainterPath band;
    const qsizetype count = centreLine.size();
    // One point has no direction, and count - 1 below would divide by zero.
    if (count < 2)
        return band;
    QVector<QPointF> left;
    QVector<QPointF> right;
    QVector<QPointF> directions;
    for (qsizetype i = 0; i < count; ++i) {
        // A point takes its direction from its two neighbours; the first and last use themselves
        // in place of the missing one. If those points coincide, the direction stays zero and the
        // band narrows to nothing there.
        const QPointF before = centreLine[std::max<qsizetype>(0, i - 1)];
        const QPointF after = centreLine[std::min(count - 1, i + 1)];
        QPointF direction = after - before;
        const qreal length = std::hypot(direction.x(), direction.y());
        if (length > 0)
            direction /= length;
        directions.append(direction);
        const QPointF normal(-direction.y(), direction.x());
        const qreal fraction = static_cast<qreal>(i) / static_cast<qreal>(count - 1);
        // From 10 to 6 over 17 points, the middle one (i = 8) has fraction 0.5 and half width 4.
        const qreal half = (startWidth + (endWidth - startWidth) * fraction) / 2;
        left.append(centreLine[i] + normal * half);
        right.append(centreLine[i] - normal * half);
    }
    // A half circle of `steps` points from one side to the other around `centre`.
    const auto cap = [&band](QPointF centre, QPointF from, QPointF outward) {
        const QPointF radius = from - centre;
        constexpr int steps = 8;
        // Starts at 1 because `from` is already on the outline. Step 4 lies farthest out and step
        // 8 lands on the opposite side.
        for (int k = 1; k <= steps; ++k) {
            const qreal angle = std::numbers::pi * k / steps;
            band.lineTo(centre + radius * std::cos(angle) + outward * std::hypot(radius.x(), radius.y()) * std::sin(angle));
        }
    };
    band.moveTo(left.first());
    for (qsizetype i = 1; i < count; ++i)
        band.lineTo(left[i]);
    cap(centreLine.last(), left.last(), directions.last());
    for (qsizetype i = count - 2; i >= 0; --i)
        band.lineTo(right[i]);
    // The negated direction makes this cap bulge backwards, away from the band.
    cap(centreLine.first(), right.first(), -directions.first());
    band.closeSubpath();
    return band;
}

QVector<QPointF> quadraticPoints(QPointF from, QPointF control, QPointF to, int steps)
{
    // Gives steps + 1 points with both ends included, so 16 steps make 17 points. `steps` must be
    // at least 1.
    QVector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = static_cast<qreal>(i) / steps;
        const qreal a = (1 - t) * (1 - t);
        const qreal b = 2 * (1 - t) * t;
        const qreal c = t * t;
        points.append(from * a + control * b + to * c);
    }
    return points;
}

void paintEye(QPainter& painter, QPointF centre, qreal rx, qreal ry)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().eye);
    painter.drawEllipse(centre, rx, ry);
    painter.setBrush(Qt::white);
    // Both radii come from rx, so the highlights stay round in an oval eye. For 7.5 by 9 the large
    // one sits 2.4 right and 3.42 up.
    painter.drawEllipse(centre + QPointF(rx * 0.32, -ry * 0.38), rx * 0.38, rx * 0.38);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(centre + QPointF(-rx * 0.35, ry * 0.4), rx * 0.17, rx * 0.17);
}

void paintCollar(QPainter& painter, QPointF left, QPointF right, qreal sag, qreal thickness, QPointF tag, qreal tagRadius)
{
    // The sag moves the curve's control point, and the curve follows by half: a sag of 14 lowers
    // the middle by 7.
    const QPointF middle = (left + right) / 2 + QPointF(0, sag);
    const QPointF down(0, thickness);
    QPainterPath band;
    band.moveTo(left);
    band.quadTo(middle, right);
    band.lineTo(right + down);
    band.quadTo(middle + down, left + down);
    band.closeSubpath();
    QLinearGradient gradient(left, right);
    gradient.setColorAt(0, colors().collarStart);
    gradient.setColorAt(1, colors().collarEnd);
    fillAndOutline(painter, band, gradient, outlineWidth * 0.8);

    QPainterPath ring;
    ring.addEllipse(tag, tagRadius, tagRadius);
    fillAndOutline(painter, ring, colors().tag, outlineWidth * 0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(tag + QPointF(-tagRadius * 0.35, -tagRadius * 0.35), tagRadius * 0.3, tagRadius * 0.3);
}

} // namespace vexo::ui::dog
