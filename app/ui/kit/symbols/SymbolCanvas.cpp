/*
 * Paints a symbol's strokes, fills and cut-outs through a borrowed QPainter and builds the paths
 * they use. Each paint call sets its own composition mode, pen and brush, so nothing is carried
 * over from the call before. Their order still decides the picture: a cut removes what is already
 * on the layer and leaves later parts whole. The shape functions hold no state and know nothing of
 * colour or line width; they return a new path, which the caller strokes, fills or erases.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

namespace vexo::ui {

// Keeps a reference to the painter, so the canvas must not outlive it.
SymbolCanvas::SymbolCanvas(QPainter& painter, const QColor& color)
    : painter_(painter)
    , color_(color)
{
}

void SymbolCanvas::stroke(const QPainterPath& path, qreal width)
{
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(color_, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void SymbolCanvas::fill(const QPainterPath& path)
{
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawPath(path);
}

void SymbolCanvas::erase(const QPainterPath& path)
{
    // DestinationOut lowers what is there by the alpha of what is painted, so only the opacity of
    // the black counts, not its hue. The target needs an alpha channel for the cut to become
    // transparent.
    painter_.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawPath(path);
    // Back to normal painting, so that later drawing with the same painter does not cut as well.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SymbolCanvas::eraseStroke(const QPainterPath& path, qreal width)
{
    painter_.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter_.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPointF SymbolCanvas::badgeDisc(QPointF centre, qreal radius)
{
    // The gap is cut before the disc is filled; the other way round it would take the disc away
    // too. A radius of 4 clears 5.6 units and fills 4, which leaves a clear ring 1.6 wide.
    erase(shape::circle(centre, radius + 1.6));
    fill(shape::circle(centre, radius));
    return centre;
}

namespace shape {

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    // No points give an empty path, and a single point gives a path without a line.
    QPainterPath path;
    bool isFirst = true;
    for (const QPointF& point : points) {
        if (isFirst)
            path.moveTo(point);
        else
            path.lineTo(point);
        isFirst = false;
    }
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath arc(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // Moves to the start of the arc first; arcTo alone would join it to the path's current
    // position, the origin, with a straight line.
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, sweepDegrees);
    return path;
}

QPainterPath dashedCircle(QPointF centre, qreal radius, int dashes)
{
    QPainterPath path;
    // Each step is 22 % gap, 56 % dash and 22 % gap. With 12 dashes a step is 30 degrees: the
    // first dash starts at 6.6 and spans 16.8, and 13.2 degrees stay open before the next.
    const qreal step = 360.0 / dashes;
    for (int i = 0; i < dashes; ++i)
        path.addPath(arc(centre, radius, i * step + step * 0.22, step * 0.56));
    return path;
}

QPainterPath arrowHead(QPointF at, QPointF direction, qreal size)
{
    // Only the direction's angle counts, as its length is divided out, but it must not be the zero
    // vector.
    const qreal length = std::hypot(direction.x(), direction.y());
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    // The head is `size` long and 1.1 × `size` wide, with `at` inside it. At size 5 the tip lies 3
    // ahead, the base 2 behind and the base corners 2.75 to either side.
    const QPointF tip = at + unit * size * 0.6;
    const QPointF base = at - unit * size * 0.4;
    QPainterPath path(tip);
    path.lineTo(base + normal * size * 0.55);
    path.lineTo(base - normal * size * 0.55);
    path.closeSubpath();
    return path;
}

QPainterPath checkmark(QPointF start, QPointF corner, QPointF end) { return polyline({ start, corner, end }); }

QPainterPath questionMark(QPointF centre, qreal scale)
{
    // Maps offsets from the centre, y down, to scaled points, so the hook and the dot grow
    // together.
    const auto at = [&](qreal x, qreal y) { return centre + QPointF(x, y) * scale; };
    QPainterPath path(at(-2, -1.6));
    path.cubicTo(at(-2, -4.4), at(2.1, -4.4), at(2.1, -1.6));
    path.cubicTo(at(2.1, 0.2), at(0, 0.3), at(0, 1.9));
    // The dot is a small circle of its own below the hook. Stroked at scale 1 with the default
    // line width, the pen reaches 0.9 inwards, more than the radius of 0.55, and so closes it to a
    // solid dot.
    path.addPath(circle(at(0, 4.1), 0.55 * scale));
    return path;
}

QPainterPath document(const QRectF& rect, qreal fold)
{
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const qreal c = 2; // corner radius
    QPainterPath path(QPointF(l + c, t));
    path.lineTo(r - fold, t);
    path.lineTo(r, t + fold);
    path.lineTo(r, b - c);
    path.quadTo(r, b, r - c, b);
    path.lineTo(l + c, b);
    path.quadTo(l, b, l, b - c);
    path.lineTo(l, t + c);
    path.quadTo(l, t, l + c, t);
    path.closeSubpath();
    // The folded-over corner.
    path.moveTo(r - fold, t);
    // The crease is a second, open subpath, so a stroke adds no line along the diagonal the
    // outline already has. Its inner corner is rounded by 1.2, so the fold must be larger than
    // that. Filling the path would leave the folded triangle empty under the default odd-even
    // rule.
    path.lineTo(r - fold, t + fold - 1.2);
    path.quadTo(r - fold, t + fold, r - fold + 1.2, t + fold);
    path.lineTo(r, t + fold);
    return path;
}

QPainterPath folder(const QRectF& rect)
{
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const qreal c = 2;
    // The tab takes 36 % of the width, then slopes 2 across and 2.2 down to the body's top edge.
    // In a rectangle 20 wide it ends 7.2 from the left.
    const qreal tabEnd = l + rect.width() * 0.36;
    const qreal bodyTop = t + 2.2;
    QPainterPath path(QPointF(l, t + c));
    path.quadTo(l, t, l + c, t);
    path.lineTo(tabEnd, t);
    path.lineTo(tabEnd + 2, bodyTop);
    path.lineTo(r - c, bodyTop);
    path.quadTo(r, bodyTop, r, bodyTop + c);
    path.lineTo(r, b - c);
    path.quadTo(r, b, r - c, b);
    path.lineTo(l + c, b);
    path.quadTo(l, b, l, b - c);
    path.closeSubpath();
    return path;
}

QPainterPath shield(const QRectF& rect)
{
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const qreal mid = rect.center().x();
    const qreal shoulder = t + rect.height() * 0.15;
    const qreal side = t + rect.height() * 0.45;
    QPainterPath path(QPointF(mid, t));
    path.lineTo(r, shoulder);
    path.lineTo(r, side);
    // The two curves mirror each other about the middle: one runs down from the right side to the
    // bottom point, the other back up to the left side. Change their factors together to keep the
    // shield symmetrical.
    path.cubicTo(r, b - rect.height() * 0.2, mid + rect.width() * 0.25, b - rect.height() * 0.06, mid, b);
    path.cubicTo(mid - rect.width() * 0.25, b - rect.height() * 0.06, l, b - rect.height() * 0.2, l, side);
    path.lineTo(l, shoulder);
    path.closeSubpath();
    return path;
}

QPainterPath rotated(const QPainterPath& path, QPointF centre, qreal degrees)
{
    QTransform transform;
    // QTransform applies the last call to a point first: the centre moves to the origin, the path
    // turns there, and the centre moves back. With y pointing down, positive degrees turn
    // clockwise, opposite to arc().
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

} // namespace shape
} // namespace vexo::ui
