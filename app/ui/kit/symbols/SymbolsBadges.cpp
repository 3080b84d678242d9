/*
 * Enters the badge-like drawings into the symbol table: a ring, disc, seal, triangle or shield, in
 * most cases with a mark on it. Outlined symbols stroke the shape and then the mark in the same
 * colour. Filled ones paint the shape first and then cut the mark out of it, so the background
 * shows through; that order is required, as a cut only affects what is already drawn. The marks
 * are shared paths, which keeps both variants alike.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <QPainterPathStroker>

#include <cmath>

// Circles, seals, triangles and shields with a mark inside.
namespace vexo::ui {
namespace {

using P = QPointF;
using namespace shape;

const P centre(12, 12);
constexpr qreal ringRadius = 9;
// Equals the ring's outer edge, 9 plus half the line width of 1.8, so outlined and filled circles
// come out the same size.
constexpr qreal discRadius = 9.9;

QPainterPath check() { return checkmark(P(7.6, 12.4), P(10.6, 15.4), P(16.4, 8.9)); }

// Only the stem; each symbol adds the dot itself, filled or cut out, with a radius to suit.
QPainterPath exclamationStem(qreal top, qreal bottom) { return line(P(12, top), P(12, bottom)); }

QPainterPath infoMark()
{
    // Three separate lines: the stem, a short serif to the left at its top and a foot across its
    // bottom. They enclose no area, so the mark has to be stroked.
    QPainterPath path = line(P(12, 10.8), P(12, 16.8));
    path.addPath(line(P(10.6, 10.8), P(12, 10.8)));
    path.addPath(line(P(10.3, 16.8), P(13.7, 16.8)));
    return path;
}

QPainterPath xMark()
{
    QPainterPath path = line(P(8.6, 8.6), P(15.4, 15.4));
    path.addPath(line(P(15.4, 8.6), P(8.6, 15.4)));
    return path;
}

// A triangle with rounded corners: the outline stroked wide with round joins.
QPainterPath roundedTriangle()
{
    QPainterPath triangle = polyline({ P(12, 4), P(20.6, 19.2), P(3.4, 19.2) });
    triangle.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(2.6);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke alone is a band along the outline, so the triangle is united with it to fill the
    // middle. Half the width of 2.6 lies outside, which moves the bottom edge from 19.2 to 20.5
    // and rounds the corners with a radius of 1.3.
    return stroker.createStroke(triangle).united(triangle);
}

// A rosette of twelve rounded points.
QPainterPath seal()
{
    constexpr int points = 12;
    QPainterPath path;
    // Walks 24 corners, 15 degrees apart, alternating between radius 10.4 and 8.7. The path runs
    // from the middle of one edge to the middle of the next, with the corner between them as the
    // control point, which rounds it. It starts after corner 0, so the loop includes i = 24, the
    // same corner again, to round that one and end where it began.
    for (int i = 0; i <= 2 * points; ++i) {
        const qreal angle = M_PI * i / points;
        const qreal radius = i % 2 == 0 ? 10.4 : 8.7;
        const P corner = centre + P(std::cos(angle), std::sin(angle)) * radius;
        const P next = centre + P(std::cos(angle + M_PI / points), std::sin(angle + M_PI / points)) * (i % 2 == 0 ? 8.7 : 10.4);
        const P mid = (corner + next) / 2;
        if (i == 0)
            path.moveTo(mid);
        else
            path.quadTo(corner, mid);
    }
    path.closeSubpath();
    return path;
}

// In this box shield() puts the top and bottom points at x = 12, the shoulders at y = 5.59 and the
// bottom point at y = 21.4.
const QRectF shieldBox(4.5, 2.8, 15, 18.6);

} // namespace

void addBadgeSymbols(SymbolTable& table)
{
    table[QStringLiteral("circle")] = [](SymbolCanvas& c) { c.stroke(circle(centre, ringRadius)); };
    table[QStringLiteral("circle.dashed")] = [](SymbolCanvas& c) { c.stroke(dashedCircle(centre, ringRadius, 12)); };
    table[QStringLiteral("checkmark.circle")] = [](SymbolCanvas& c) {
        c.stroke(circle(centre, ringRadius));
        c.stroke(check());
    };
    table[QStringLiteral("checkmark.circle.fill")] = [](SymbolCanvas& c) {
        c.fill(circle(centre, discRadius));
        // Wider than the default line, so the cut-out mark stays clear within the solid disc.
        c.eraseStroke(check(), 2.2);
    };
    table[QStringLiteral("checkmark.seal.fill")] = [](SymbolCanvas& c) {
        c.fill(seal());
        c.eraseStroke(check(), 2.2);
    };
    table[QStringLiteral("checkmark.shield")] = [](SymbolCanvas& c) {
        c.stroke(shield(shieldBox));
        c.stroke(checkmark(P(8.7, 12), P(11, 14.4), P(15.3, 9.2)));
    };
    table[QStringLiteral("lock.shield")] = [](SymbolCanvas& c) {
        c.stroke(shield(shieldBox));
        c.fill(roundedRect(QRectF(8.9, 11, 6.2, 5), 1));
        // The shackle is the upper half of a circle centred on the top edge of the lock's body, so
        // both its ends meet the body at y = 11.
        c.stroke(arc(P(12, 11), 2, 0, 180), 1.5);
    };
    table[QStringLiteral("exclamationmark.circle.fill")] = [](SymbolCanvas& c) {
        c.fill(circle(centre, discRadius));
        // The round cap carries the cut 1.1 past the stem's end, to y = 14. The dot starts at 16.6
        // - 1.35 = 15.25, so a bridge of 1.25 remains between them.
        c.eraseStroke(exclamationStem(6.9, 12.9), 2.2);
        c.erase(circle(P(12, 16.6), 1.35));
    };
    table[QStringLiteral("exclamationmark.triangle")] = [](SymbolCanvas& c) {
        QPainterPath triangle = polyline({ P(12, 3.8), P(20.8, 19.4), P(3.2, 19.4) });
        // Closing the path joins the third side and gives the first corner a round join like the
        // others.
        triangle.closeSubpath();
        c.stroke(triangle);
        c.stroke(exclamationStem(9.4, 13.6));
        c.fill(circle(P(12, 16.4), 1.1));
    };
    table[QStringLiteral("exclamationmark.triangle.fill")] = [](SymbolCanvas& c) {
        c.fill(roundedTriangle());
        c.eraseStroke(exclamationStem(9.6, 13.6), 2.1);
        c.erase(circle(P(12, 16.6), 1.25));
    };
    table[QStringLiteral("info.circle")] = [](SymbolCanvas& c) {
        c.stroke(circle(centre, ringRadius));
        c.stroke(infoMark(), 1.7);
        c.fill(circle(P(12, 7.7), 1.2));
    };
    table[QStringLiteral("info.circle.fill")] = [](SymbolCanvas& c) {
        c.fill(circle(centre, discRadius));
        c.eraseStroke(infoMark(), 1.9);
        c.erase(circle(P(12, 7.6), 1.35));
    };
    table[QStringLiteral("minus.circle")] = [](SymbolCanvas& c) {
        c.stroke(circle(centre, ringRadius));
        c.stroke(line(P(7.6, 12), P(16.4, 12)));
    };
    table[QStringLiteral("xmark.circle")] = [](SymbolCanvas& c) {
        c.stroke(circle(centre, ringRadius));
        c.stroke(xMark());
    };
}

} // namespace vexo::ui
