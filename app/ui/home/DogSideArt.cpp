#include "app/ui/home/DogArt.h"
#include "app/ui/home/DogDrawing.h"

#include <QPainter>

#include <cmath>
#include <numbers>

// The puppy seen from the side, facing right, in two scenes: sniffing along
// the ground (8 frames of a walk) and digging a hole for a ball of paper
// (6 frames). One body is drawn in a pose that each frame sets.
namespace vexo::ui::dog {
namespace {

struct Leg {
    // Where the leg meets the body.
    QPointF joint;
    // Swing in degrees; positive moves the paw forward (to the right).
    qreal swing = 0;
    qreal length = 28;
    // Lifts the paw off its straight line, for a stepping or digging paw.
    qreal lift = 0;
};

struct Pose {
    QPointF bodyCentre { 82, 70 };
    // Degrees; positive lowers the front.
    qreal bodyTilt = 6;
    Leg backFar;
    Leg backNear;
    Leg frontFar;
    Leg frontNear;
    // Where the head turns; the head hangs forward and down from it.
    QPointF neck { 118, 64 };
    // Degrees the head turns down from its sniffing position.
    qreal headTurn = 0;
    qreal earSwing = 0;
    qreal tailWag = 0;
    QPointF tailBase { 44, 58 };
    bool isMouthOpen = false;
};

constexpr qreal legWidth = 13;

QPointF pawAt(const Leg& leg)
{
    const qreal radians = leg.swing * std::numbers::pi / 180;
    return leg.joint + QPointF(std::sin(radians) * leg.length, std::cos(radians) * leg.length - leg.lift);
}

void paintLeg(QPainter& painter, const Leg& leg, bool isFar)
{
    const Colors& c = colors();
    const QPointF paw = pawAt(leg);
    const QPainterPath shape = limb(leg.joint, paw, legWidth).united(ellipse(paw + QPointF(2.5, 1), 8.5, 5.5));
    const QColor fill = isFar ? c.furShade : c.fur;
    fillAndOutline(painter, shape, fill);
    // Toes.
    painter.setPen(QPen(c.outline, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(paw + QPointF(4, 2.5), paw + QPointF(4, 5.5));
    painter.drawLine(paw + QPointF(7.5, 1.5), paw + QPointF(7.5, 4.5));
}

QPainterPath bodyShape(const Pose& pose)
{
    const QPointF centre = pose.bodyCentre;
    QPainterPath body = ellipse(centre, 37, 21, pose.bodyTilt);
    body = body.united(ellipse(centre + QPointF(-30, -3), 20, 20));
    body = body.united(ellipse(centre + QPointF(27, 7), 19, 19));
    return body.simplified();
}

QPainterPath tailShape(const Pose& pose)
{
    const QPointF base = pose.tailBase;
    const QVector<QPointF> line
        = quadraticPoints(base, base + QPointF(-16, -8), base + QPointF(-10, -30));
    QVector<QPointF> wagged;
    for (const QPointF& point : line)
        wagged.append(rotatedPoint(point, base, pose.tailWag));
    return taperedBand(wagged, 10, 6);
}

void paintTail(QPainter& painter, const Pose& pose)
{
    const Colors& c = colors();
    const QPainterPath tail = tailShape(pose);
    fillAndOutline(painter, tail, c.fur);
    // A cream tip.
    const QPointF tip = rotatedPoint(pose.tailBase + QPointF(-10, -30), pose.tailBase, pose.tailWag);
    painter.save();
    painter.setClipPath(tail);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.cream);
    painter.drawEllipse(tip, 6, 6);
    painter.restore();
}

void paintBody(QPainter& painter, const Pose& pose)
{
    const Colors& c = colors();
    const QPainterPath body = bodyShape(pose);
    fillAndOutline(painter, body, furBrush(body, c.fur, c.furShade));
    painter.save();
    painter.setClipPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.cream);
    painter.drawPath(ellipse(pose.bodyCentre + QPointF(6, 16), 34, 10, pose.bodyTilt));
    painter.drawEllipse(pose.bodyCentre + QPointF(36, 10), 12, 14);
    painter.restore();
}

void paintHead(QPainter& painter, const Pose& pose)
{
    const Colors& c = colors();
    painter.save();
    painter.translate(pose.neck);
    painter.rotate(pose.headTurn);
    painter.translate(-pose.neck);

    // The head in its sniffing position: skull up and back, muzzle reaching
    // down to the ground in front.
    const QPointF skull = pose.neck + QPointF(16, 8);
    QPainterPath head = ellipse(skull, 23.5, 21);
    const QPainterPath muzzle = ellipse(skull + QPointF(18, 15), 15.5, 11, 38);
    head = head.united(muzzle).simplified();
    fillAndOutline(painter, head, furBrush(head, c.fur, c.furShade));
    painter.save();
    painter.setClipPath(head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.cream);
    painter.drawPath(ellipse(skull + QPointF(19.5, 18), 12.5, 9, 38));
    painter.restore();

    // Nose at the tip of the muzzle.
    const QPointF nose = skull + QPointF(31, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.nose);
    painter.drawPath(ellipse(nose, 5.2, 4.2, 30));
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawEllipse(nose + QPointF(-1.5, -1.6), 1.6, 1);

    // Mouth: a small smile, or open with the tongue while digging.
    painter.setPen(QPen(c.outline, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(skull + QPointF(22.5, 29));
    smile.quadTo(skull + QPointF(17, 30), skull + QPointF(14, 26));
    painter.drawPath(smile);
    if (pose.isMouthOpen) {
        QPainterPath tongue;
        tongue.moveTo(skull + QPointF(15, 27));
        tongue.quadTo(skull + QPointF(14, 36), skull + QPointF(19.5, 35));
        tongue.quadTo(skull + QPointF(21.5, 31), skull + QPointF(20.5, 28.5));
        fillAndOutline(painter, tongue, c.tongue, 1.4);
    }

    paintEye(painter, skull + QPointF(9, -3), 4.4, 5.2);
    painter.setPen(QPen(c.earShade, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath brow;
    brow.moveTo(skull + QPointF(4, -12));
    brow.quadTo(skull + QPointF(9, -15.5), skull + QPointF(14, -12));
    painter.drawPath(brow);

    painter.setPen(Qt::NoPen);
    painter.setBrush(c.blush);
    painter.drawEllipse(skull + QPointF(10, 9), 5.5, 3.4);

    // The floppy ear, hanging back over the head.
    const QPointF earRoot = skull + QPointF(-7, -16);
    QPainterPath ear;
    ear.moveTo(earRoot + QPointF(4, 0));
    ear.cubicTo(earRoot + QPointF(-9, -4), earRoot + QPointF(-19, 13), earRoot + QPointF(-15.5, 31));
    ear.cubicTo(earRoot + QPointF(-13, 40), earRoot + QPointF(-3, 40), earRoot + QPointF(-1, 31));
    ear.cubicTo(earRoot + QPointF(1, 20), earRoot + QPointF(8, 9), earRoot + QPointF(4, 0));
    ear.closeSubpath();
    ear = rotated(ear, earRoot, pose.earSwing);
    fillAndOutline(painter, ear, furBrush(ear, c.ear, c.earShade));
    painter.restore();
}

void paintCollarAt(QPainter& painter, const Pose& pose)
{
    // A band across the neck, from behind the head down to the chest, with
    // the tag hanging under it; the head covers its upper end.
    painter.save();
    painter.translate(pose.neck + QPointF(-2, 12));
    painter.rotate(110 + pose.headTurn * 0.5);
    paintCollar(painter, QPointF(-18, -3.5), QPointF(18, -3.5), 0, 7, QPointF(22, 0), 4.6);
    painter.restore();
}

void paintDog(QPainter& painter, const Pose& pose)
{
    // The legs come out from under the body; the far pair is in shade.
    paintLeg(painter, pose.backFar, true);
    paintLeg(painter, pose.frontFar, true);
    paintLeg(painter, pose.backNear, false);
    paintLeg(painter, pose.frontNear, false);
    paintTail(painter, pose);
    paintBody(painter, pose);
    paintCollarAt(painter, pose);
    paintHead(painter, pose);
}

void paintGroundShadow(QPainter& painter, QPointF centre, qreal rx)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().shadow);
    painter.drawEllipse(centre, rx, 4.5);
}

// A small crumpled ball of paper: the junk being buried.
void paintPaperBall(QPainter& painter, QPointF centre, qreal radius)
{
    const Colors& c = colors();
    QPolygonF outline;
    const qreal jags[] = { 1.0, 0.82, 1.05, 0.86, 1.0, 0.8, 1.04, 0.88, 0.98, 0.84 };
    for (int i = 0; i < 10; ++i) {
        const qreal angle = 2 * std::numbers::pi * i / 10;
        outline << centre + QPointF(std::cos(angle), std::sin(angle)) * radius * jags[i];
    }
    QPainterPath ball;
    ball.addPolygon(outline);
    ball.closeSubpath();
    fillAndOutline(painter, ball, c.paper, 1.5);
    painter.setPen(QPen(c.paperShade, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-radius * 0.5, -radius * 0.2), centre + QPointF(radius * 0.1, radius * 0.3));
    painter.drawLine(centre + QPointF(radius * 0.1, radius * 0.3), centre + QPointF(radius * 0.5, -radius * 0.3));
    painter.drawLine(centre + QPointF(-radius * 0.2, -radius * 0.6), centre + QPointF(radius * 0.05, -radius * 0.1));
}

} // namespace

void paintSniffing(QPainter& painter, int frame)
{
    const qreal phase = 2 * std::numbers::pi * frame / 8;
    const qreal step = std::sin(phase);
    const qreal sniff = std::sin(2 * phase);
    Pose pose;
    pose.bodyCentre += QPointF(0, -1.2 * std::abs(std::cos(phase)));
    const QPointF bob = pose.bodyCentre - Pose().bodyCentre;
    pose.backFar = { QPointF(52, 80) + bob, -20 * step, 29, std::max(0.0, -step) * 4 };
    pose.backNear = { QPointF(48, 82) + bob, 20 * step, 29, std::max(0.0, step) * 4 };
    pose.frontFar = { QPointF(108, 86) + bob, 20 * step, 25, std::max(0.0, step) * 4 };
    pose.frontNear = { QPointF(104, 88) + bob, -20 * step, 23, std::max(0.0, -step) * 4 };
    pose.neck += bob;
    pose.tailBase += bob;
    pose.headTurn = 10 + 3 * sniff;
    pose.earSwing = -5 * std::sin(2 * phase + 0.6);
    pose.tailWag = 16 * sniff;

    paintGroundShadow(painter, QPointF(96, 113), 62);
    paintDog(painter, pose);

    // Sniff marks by the nose on every other beat.
    if (sniff > 0.2) {
        const QPointF nose = rotatedPoint(pose.neck + QPointF(47, 32), pose.neck, pose.headTurn);
        painter.setPen(QPen(colors().outline, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < 2; ++i) {
            const qreal r = 5 + 4 * i;
            painter.drawArc(QRectF(nose.x() - r, nose.y() - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x9B, 0x6B, 0x43, 0x70));
        // Above the frame's bottom edge, on the ground by the nose.
        painter.drawEllipse(nose + QPointF(3, 11), 2.2, 2.2);
        painter.drawEllipse(nose + QPointF(8, 9), 1.6, 1.6);
    }
}

void paintBurying(QPainter& painter, int frame)
{
    const Colors& c = colors();
    const qreal phase = 2 * std::numbers::pi * (frame - 1) / 6;
    const qreal dig = std::sin(phase);
    // The scene (the mound on the right, the clods thrown back on the left) is
    // a little wider than the frame: drawn at 96.5 %, on the frame's bottom
    // edge, it lies whole inside it.
    painter.translate(0.5, 5.5);
    painter.scale(0.965, 0.965);

    // Clods of soil thrown back over the puppy, behind it.
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
        const qreal along = std::fmod((frame - 1) / 6.0 + k / 5.0, 1.0);
        const QPointF from(132, 108);
        const QPointF point(from.x() - 128 * along, from.y() - 4 * along * (1 - along) * 88 + along * 6);
        const qreal size = 2.6 + (k % 3) * 0.9;
        painter.setBrush(k % 2 == 0 ? c.soil : c.soilDark);
        painter.drawEllipse(point, size, size * 0.85);
    }

    paintGroundShadow(painter, QPointF(86, 122), 58);

    // The hole with its mound, and the paper ball going in behind the lip.
    QPainterPath mound;
    mound.moveTo(124, 124);
    mound.cubicTo(130, 105, 174, 103, 180, 124);
    mound.closeSubpath();
    fillAndOutline(painter, mound, furBrush(mound, c.soil, c.soilDark), 1.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.soilDark);
    painter.drawEllipse(QPointF(155, 112), 14, 4.2);
    paintPaperBall(painter, QPointF(156, 108.5 + 0.8 * std::sin(phase)), 8);
    QPainterPath lip;
    lip.moveTo(138, 113);
    lip.cubicTo(146, 119, 164, 119, 172, 112.5);
    lip.lineTo(174, 123);
    lip.lineTo(136, 123);
    lip.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.soil);
    painter.drawPath(lip);
    painter.setPen(QPen(c.soilDark, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath lipEdge;
    lipEdge.moveTo(138, 113);
    lipEdge.cubicTo(146, 119, 164, 119, 172, 112.5);
    painter.drawPath(lipEdge);

    Pose pose;
    pose.bodyCentre = QPointF(70, 76);
    pose.bodyTilt = 12;
    pose.tailBase = QPointF(34, 60);
    pose.neck = QPointF(106, 74);
    pose.backFar = { QPointF(42, 84), -8, 33, 0 };
    pose.backNear = { QPointF(38, 86), -2, 32, 0 };
    // The front paws take turns scraping toward the hole.
    pose.frontFar = { QPointF(96, 94), 30 + 28 * std::sin(phase + std::numbers::pi), 22, 6 * std::max(0.0, -dig) };
    pose.frontNear = { QPointF(92, 96), 30 + 28 * dig, 21, 6 * std::max(0.0, dig) };
    pose.headTurn = 10 + 3 * std::sin(2 * phase);
    pose.earSwing = 6 * std::sin(2 * phase);
    pose.tailWag = 14 * std::sin(2 * phase);
    pose.isMouthOpen = true;
    paintDog(painter, pose);

    // A puff of soil at the scraping paw.
    const Leg& scraping = dig >= 0 ? pose.frontNear : pose.frontFar;
    const QPointF paw = pawAt(scraping);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9B, 0x6B, 0x43, 0x90));
    painter.drawEllipse(paw + QPointF(-8, 6), 3, 2.4);
    painter.drawEllipse(paw + QPointF(-13, 3), 2.2, 1.8);
}

} // namespace vexo::ui::dog
