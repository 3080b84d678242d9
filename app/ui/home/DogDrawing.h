#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

class QPainter;

// The shared pieces of the puppy's drawings: its colours and the shapes the
// face and the side views are built from. Coordinates are the drawings' own
// points (the frame sizes of the mascot), y down.
namespace vexo::ui::dog {

struct Colors {
    QColor fur { 0xF0, 0xA9, 0x5B };
    QColor furShade { 0xD6, 0x87, 0x40 };
    QColor cream { 0xFF, 0xF1, 0xDC };
    QColor ear { 0xA8, 0x65, 0x3A };
    QColor earShade { 0x8A, 0x4E, 0x2C };
    QColor outline { 0x5B, 0x3A, 0x22 };
    QColor nose { 0x3B, 0x27, 0x21 };
    QColor eye { 0x2A, 0x1C, 0x17 };
    QColor tongue { 0xFF, 0x7F, 0x96 };
    QColor tongueShade { 0xE0, 0x5A, 0x76 };
    QColor collarStart { 0x33, 0x8C, 0xFF };
    QColor collarEnd { 0x8C, 0x4D, 0xF2 };
    QColor tag { 0xFF, 0xC5, 0x3D };
    QColor blush { 0xFF, 0x8A, 0x9A, 0x66 };
    QColor soil { 0x9B, 0x6B, 0x43 };
    QColor soilDark { 0x6E, 0x47, 0x2A };
    QColor paper { 0xF4, 0xF6, 0xFA };
    QColor paperShade { 0xC9, 0xCF, 0xDA };
    QColor shadow { 0, 0, 0, 0x22 };
};

const Colors& colors();

inline constexpr qreal outlineWidth = 2.2;

// Fills the shape, then draws its outline (none when width is 0).
void fillAndOutline(QPainter& painter, const QPainterPath& path, const QBrush& fill, qreal width = outlineWidth);
// A fur fill that darkens a little toward the bottom of `path`.
QBrush furBrush(const QPainterPath& path, const QColor& light, const QColor& dark);

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry, qreal degrees = 0);
QPainterPath rotated(const QPainterPath& path, QPointF pivot, qreal degrees);
QPointF rotatedPoint(QPointF point, QPointF pivot, qreal degrees);
// A limb: a rounded band of `width` from `from` to `to`.
QPainterPath limb(QPointF from, QPointF to, qreal width);
// A band along the points whose width goes from `startWidth` to `endWidth`,
// with a rounded tip.
QPainterPath taperedBand(const QVector<QPointF>& centreLine, qreal startWidth, qreal endWidth);
// Points along a quadratic curve.
QVector<QPointF> quadraticPoints(QPointF from, QPointF control, QPointF to, int steps = 16);

// An eye looking out: a dark oval with two highlights.
void paintEye(QPainter& painter, QPointF centre, qreal rx, qreal ry);
// The collar band between the two points (curving down by `sag`), with its tag.
void paintCollar(QPainter& painter, QPointF left, QPointF right, qreal sag, qreal thickness, QPointF tag, qreal tagRadius);

} // namespace vexo::ui::dog
