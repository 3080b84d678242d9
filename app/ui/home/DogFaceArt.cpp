/*
 * Paints the puppy's face from the front in layers, where each later layer hides the joins of
 * those beneath. The small functions return fixed outlines, and paintFace decides their order and
 * colours. Patches of cream and shade are clipped to the shape they lie on, between a save and a
 * restore, so the clip does not reach the next layer. The coordinates are fixed, so any scaling
 * must already be set on the painter.
 */
#include "app/ui/home/DogArt.h"
#include "app/ui/home/DogDrawing.h"

#include <QPainter>

// The resting face, 166 × 142: a round golden head with floppy brown ears, a
// cream blaze and muzzle, a happy open mouth and the blue collar with its tag.
namespace vexo::ui::dog {
namespace {

// The middle of the picture is x = 83, and the two halves match around it: the sides at 138 and 28
// are both 55 away. Move points in pairs to keep the head even.
QPainterPath head()
{
    QPainterPath path;
    path.moveTo(83, 14);
    path.cubicTo(116, 14, 139, 36, 138, 63);
    path.cubicTo(137, 88, 117, 106, 83, 107);
    path.cubicTo(49, 106, 29, 88, 28, 63);
    path.cubicTo(27, 36, 50, 14, 83, 14);
    path.closeSubpath();
    return path;
}

// The upper inner edge runs under the head, which is painted later and covers it.
QPainterPath leftEar()
{
    QPainterPath path;
    path.moveTo(56, 22);
    path.cubicTo(33, 14, 13, 30, 9, 58);
    path.cubicTo(6, 84, 13, 103, 26, 102);
    path.cubicTo(39, 101, 44, 84, 47, 66);
    path.cubicTo(49, 50, 56, 36, 56, 22);
    path.closeSubpath();
    return path;
}

// Maps x to 166 - x and leaves y alone, so the ear's top at x = 56 comes out at 110. The 166 is
// the picture's width and must change with it.
QPainterPath mirrored(const QPainterPath& path)
{
    QTransform flip;
    flip.translate(166, 0);
    flip.scale(-1, 1);
    return flip.map(path);
}

QPainterPath shoulders()
{
    QPainterPath path;
    // A bust with a rounded lower edge, so the picture has no hard cut.
    path.moveTo(50, 96);
    path.cubicTo(38, 108, 31, 122, 30, 132);
    // The control point at 146 lies below the picture, but the curve goes down only to 139, so its
    // outline still fits in the height of 142.
    path.quadTo(83, 146, 136, 132);
    path.cubicTo(135, 122, 128, 108, 116, 96);
    path.closeSubpath();
    return path;
}

QPainterPath blaze()
{
    QPainterPath path;
    path.moveTo(78, 30);
    path.cubicTo(80, 24, 86, 24, 88, 30);
    path.cubicTo(91, 46, 96, 60, 101, 72);
    // This flat edge does not show: the cream muzzle, which spans y from 64 to 106, is painted
    // over it.
    path.lineTo(65, 72);
    path.cubicTo(70, 60, 75, 46, 78, 30);
    path.closeSubpath();
    return path;
}

QPainterPath nose()
{
    QPainterPath path;
    path.moveTo(72, 71);
    path.cubicTo(72, 64, 94, 64, 94, 71);
    path.cubicTo(94, 77, 88, 81, 83, 81);
    path.cubicTo(78, 81, 72, 77, 72, 71);
    path.closeSubpath();
    return path;
}

QPainterPath tongue()
{
    QPainterPath path;
    path.moveTo(76, 87);
    path.lineTo(90, 87);
    path.lineTo(90, 89);
    path.cubicTo(91, 99, 87, 103, 83, 103);
    path.cubicTo(79, 103, 75, 99, 76, 89);
    path.closeSubpath();
    return path;
}

} // namespace

void paintFace(QPainter& painter)
{
    const Colors& c = colors();
    painter.setRenderHint(QPainter::Antialiasing);

    // Back to front: shoulders, ears, head, then the face on it.
    const QPainterPath body = shoulders();
    fillAndOutline(painter, body, furBrush(body, c.fur, c.furShade));
    painter.save();
    // The cream ellipse reaches down to y = 160, far past the bust, and the clip cuts it to the
    // chest.
    painter.setClipPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.cream);
    painter.drawEllipse(QPointF(83, 138), 30, 22);
    painter.restore();

    const QPainterPath left = leftEar();
    const QPainterPath right = mirrored(left);
    fillAndOutline(painter, left, furBrush(left, c.ear, c.earShade));
    fillAndOutline(painter, right, furBrush(right, c.ear, c.earShade));

    const QPainterPath face = head();
    fillAndOutline(painter, face, furBrush(face, c.fur, c.furShade));
    painter.save();
    // The clip also trims the ear shades below, which would otherwise spill past the sides of the
    // head.
    painter.setClipPath(face);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.cream);
    painter.drawPath(blaze());
    painter.drawEllipse(QPointF(83, 85), 31, 21);
    // The ears cast a soft shade on the head.
    painter.setBrush(QColor(0x8A, 0x4E, 0x2C, 0x30));
    painter.drawEllipse(QPointF(34, 60), 12, 30);
    painter.drawEllipse(QPointF(132, 60), 12, 30);
    painter.restore();

    // A tuft on top.
    QPainterPath tuft;
    // The path stays open: filling closes it, but no line is drawn along its base, so the tuft
    // runs into the head.
    tuft.moveTo(74, 17);
    tuft.cubicTo(74, 8, 83, 4, 87, 10);
    tuft.cubicTo(84, 10, 82, 13, 84, 16);
    painter.setPen(QPen(c.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(c.fur);
    painter.drawPath(tuft);

    painter.setPen(Qt::NoPen);
    painter.setBrush(c.blush);
    painter.drawEllipse(QPointF(47, 83), 8.5, 5.5);
    painter.drawEllipse(QPointF(119, 83), 8.5, 5.5);

    paintEye(painter, QPointF(61, 59), 7.5, 9);
    paintEye(painter, QPointF(105, 59), 7.5, 9);
    // Raised brows read as a happy, curious look.
    painter.setPen(QPen(c.earShade, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath brows;
    brows.moveTo(53, 44);
    brows.quadTo(60, 39, 67, 43);
    brows.moveTo(99, 43);
    brows.quadTo(106, 39, 113, 44);
    painter.drawPath(brows);

    // An open smile with the tongue out.
    QPainterPath mouth;
    mouth.moveTo(69, 86);
    mouth.cubicTo(73, 93, 80, 93, 83, 87);
    mouth.cubicTo(86, 93, 93, 93, 97, 86);
    // Copied before the lower curve is added, so `mouth` remains the lip line alone and can be
    // stroked later, over the tongue.
    QPainterPath opening = mouth;
    opening.cubicTo(93, 97, 73, 97, 69, 86);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8C, 0x2F, 0x3C));
    painter.drawPath(opening);
    // The tongue's top edge stays inside the mouth: only its rounded lower
    // edge is outlined.
    fillAndOutline(painter, tongue(), c.tongue, 0);
    // Repeats the lower curves of tongue() in the other direction, so a change to one has to be
    // made in the other.
    QPainterPath tongueEdge;
    tongueEdge.moveTo(76, 89);
    tongueEdge.cubicTo(75, 99, 79, 103, 83, 103);
    tongueEdge.cubicTo(87, 103, 91, 99, 90, 89);
    painter.setPen(QPen(c.outline, outlineWidth * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tongueEdge);
    painter.setPen(QPen(c.tongueShade, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(83, 91), QPointF(83, 97.5));
    painter.setPen(QPen(c.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
    painter.drawLine(QPointF(83, 80), QPointF(83, 87));

    // Comes after the line from nose to mouth and hides its upper end. Width 0 also leaves the
    // painter without a pen, so the highlight that follows gets no outline.
    fillAndOutline(painter, nose(), c.nose, 0);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(QPointF(78.5, 69), 3.4, 1.8);

    // Painted last, so the band lies over the lower edge of the head. The tag's top at y = 118
    // overlaps the band, whose lower edge is at 119 in the middle, and so it seems to hang from
    // it.
    paintCollar(painter, QPointF(45, 104), QPointF(121, 104), 14, 8, QPointF(83, 125), 7);
}

} // namespace vexo::ui::dog
