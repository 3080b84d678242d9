#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

class QPainter;

namespace vexo::ui {

// Draws one symbol on a 24 × 24 unit grid into a transparent layer, so parts
// can be cut out of what was drawn before (a check mark in a filled circle,
// the gap around a badge). Every part is drawn in the one colour.
class SymbolCanvas {
public:
    SymbolCanvas(QPainter& painter, const QColor& color);

    static constexpr qreal lineWidth = 1.8;

    void stroke(const QPainterPath& path, qreal width = lineWidth);
    void fill(const QPainterPath& path);
    void erase(const QPainterPath& path);
    void eraseStroke(const QPainterPath& path, qreal width);
    // A badge in the lower right: cuts a gap around a filled circle of the
    // given radius and returns its centre for the badge's own marks.
    QPointF badgeDisc(QPointF centre, qreal radius);

private:
    QPainter& painter_;
    QColor color_;
};

namespace shape {

QPainterPath circle(QPointF centre, qreal radius);
QPainterPath line(QPointF from, QPointF to);
QPainterPath polyline(std::initializer_list<QPointF> points);
QPainterPath roundedRect(const QRectF& rect, qreal radius);
// An arc of the circle around centre, in degrees counter-clockwise from three
// o'clock, as QPainterPath::arcTo takes them.
QPainterPath arc(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees);
// A dashed circle made of `dashes` equal arcs.
QPainterPath dashedCircle(QPointF centre, qreal radius, int dashes);
// A filled arrow head whose tip lies `size` × 0.6 ahead of `at` along direction.
QPainterPath arrowHead(QPointF at, QPointF direction, qreal size);
QPainterPath checkmark(QPointF start, QPointF corner, QPointF end);
QPainterPath questionMark(QPointF centre, qreal scale);
// A sheet with a folded upper right corner.
QPainterPath document(const QRectF& rect, qreal fold);
QPainterPath folder(const QRectF& rect);
QPainterPath shield(const QRectF& rect);
QPainterPath rotated(const QPainterPath& path, QPointF centre, qreal degrees);

} // namespace shape

using SymbolDrawing = std::function<void(SymbolCanvas&)>;
using SymbolTable = std::map<QString, SymbolDrawing>;

// Each family adds its drawings to the table.
void addBadgeSymbols(SymbolTable& table);
void addArrowSymbols(SymbolTable& table);
void addDocumentSymbols(SymbolTable& table);
void addDeviceSymbols(SymbolTable& table);
void addMiscSymbols(SymbolTable& table);

} // namespace vexo::ui
