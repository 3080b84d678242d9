/*
 * Fills the symbol table with drawing functions for single figures that share little with each
 * other, apart from the gear and star builders above them. Each function runs later on the canvas
 * it receives and keeps no state between runs. Overlapping figures depend on order: the lower part
 * is drawn, a margin is erased, then the upper part is drawn. Parts that tilt together are built
 * upright and turned about one common pivot.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <cmath>

// Tools, the compass, sparkles and the remaining single figures.
namespace vexo::ui {
namespace {

using P = QPointF;
using namespace shape;

QPainterPath gear(P centre, qreal outer, int teeth)
{
    const qreal root = outer * 0.76;
    // Angle from one tooth's middle to the next. Each tooth spans 0.6 of it at the root and 0.34
    // at the tip, and a straight line bridges the remaining 0.4 to the next tooth. With 9 teeth
    // the step is 40 degrees: the first tooth leaves the root at -12, is at full radius from -6.8
    // to 6.8, returns at 12, and the next starts at 28.
    const qreal step = 2 * M_PI / teeth;
    const auto at = [&](qreal angle, qreal radius) { return centre + P(std::cos(angle), std::sin(angle)) * radius; };
    QPainterPath path;
    for (int i = 0; i < teeth; ++i) {
        const qreal middle = i * step;
        const P rootStart = at(middle - step * 0.3, root);
        if (i == 0)
            path.moveTo(rootStart);
        else
            path.lineTo(rootStart);
        path.lineTo(at(middle - step * 0.17, outer));
        path.lineTo(at(middle + step * 0.17, outer));
        path.lineTo(at(middle + step * 0.3, root));
    }
    path.closeSubpath();
    return path;
}

// A four-pointed star with concave sides.
QPainterPath sparkle(P centre, qreal size)
{
    // Places the control points near the centre, which bends the sides inwards; a smaller factor
    // gives thinner points. At size 7.6 the pull is about 1.2.
    const qreal pull = size * 0.16;
    QPainterPath path(centre + P(0, -size));
    path.quadTo(centre + P(pull, -pull), centre + P(size, 0));
    path.quadTo(centre + P(pull, pull), centre + P(0, size));
    path.quadTo(centre + P(-pull, pull), centre + P(-size, 0));
    path.quadTo(centre + P(-pull, -pull), centre + P(0, -size));
    path.closeSubpath();
    return path;
}

} // namespace

void addMiscSymbols(SymbolTable& table)
{
    table[QStringLiteral("eye")] = [](SymbolCanvas& c) {
        QPainterPath lid(P(2.4, 12));
        // Two mirrored curves that meet in both corners of the eye. They peak at about y 7 and 17,
        // so the iris, from 8.5 to 15.5, fits between them without touching.
        lid.cubicTo(P(6.2, 5.4), P(17.8, 5.4), P(21.6, 12));
        lid.cubicTo(P(17.8, 18.6), P(6.2, 18.6), P(2.4, 12));
        c.stroke(lid);
        c.stroke(circle(P(12, 12), 3.5));
        c.fill(circle(P(12, 12), 1.5));
    };
    table[QStringLiteral("gearshape.2")] = [](SymbolCanvas& c) {
        const P big(9.4, 14.2), small(17.6, 6.6);
        c.fill(gear(big, 7.6, 9));
        c.erase(circle(big, 2.6));
        // The gears would overlap: their centres are about 11.2 apart and their radii add up to
        // 12.2. This circle, 1.0 wider than the small gear, bites a gap out of the big one and
        // must precede the small gear's fill.
        c.erase(circle(small, 5.6));
        c.fill(gear(small, 4.6, 7));
        c.erase(circle(small, 1.6));
    };
    table[QStringLiteral("hammer")] = [](SymbolCanvas& c) {
        // A claw hammer leaning to the right: a long handle under a head with
        // a square face on the left and a curved claw on the right.
        const P pivot(12, 12);
        constexpr qreal lean = -32;
        // Head and handle are laid out upright and share pivot and angle, so they stay joined when
        // the lean changes.
        QPainterPath head = roundedRect(QRectF(3, 3.6, 5.2, 6), 1.2);
        head.addRect(QRectF(7.6, 4.6, 5.2, 4));
        QPainterPath claw(P(12.2, 4.6));
        claw.quadTo(P(17.6, 4.2), P(20.8, 8.8));
        claw.quadTo(P(17, 7.4), P(12.2, 8.6));
        claw.closeSubpath();
        head.addPath(claw);
        c.fill(rotated(roundedRect(QRectF(10.4, 7.6, 3.2, 14.6), 1.6), pivot, lean));
        // Cuts a band along the head's outline, of which 1.1 lies outside it. Filling the head
        // afterwards restores the inner half, leaving a gap that separates it from the handle.
        c.eraseStroke(rotated(head, pivot, lean), 2.2);
        c.fill(rotated(head, pivot, lean));
    };
    table[QStringLiteral("hourglass")] = [](SymbolCanvas& c) {
        c.stroke(line(P(5.6, 3), P(18.4, 3)));
        c.stroke(line(P(5.6, 21), P(18.4, 21)));
        QPainterPath glass(P(7.6, 3));
        glass.cubicTo(P(7.6, 8.6), P(11, 9.8), P(11, 12));
        glass.cubicTo(P(11, 14.2), P(7.6, 15.4), P(7.6, 21));
        // Starts a second subpath, so the right wall is not connected to the end of the left one.
        // The walls mirror each other about x = 12 and leave a neck 2 wide.
        glass.moveTo(16.4, 3);
        glass.cubicTo(P(16.4, 8.6), P(13, 9.8), P(13, 12));
        glass.cubicTo(P(13, 14.2), P(16.4, 15.4), P(16.4, 21));
        c.stroke(glass, 1.6);
        QPainterPath sand(P(9.2, 19.8));
        // The curve reaches only halfway to its control point, so the heap's crest lies at y 17.6,
        // not 15.4.
        sand.quadTo(P(12, 15.4), P(14.8, 19.8));
        sand.closeSubpath();
        c.fill(sand);
    };
    table[QStringLiteral("safari")] = [](SymbolCanvas& c) {
        // A plain compass rose: a ring with an upright needle, north half
        // solid and south half open, and short east and west points.
        const P centre(12, 12);
        c.stroke(circle(centre, 9.2));
        QPainterPath north(centre + P(0, -6.6));
        north.lineTo(centre + P(2.2, 0));
        north.lineTo(centre + P(-2.2, 0));
        north.closeSubpath();
        c.fill(north);
        QPainterPath south(centre + P(0, 6.6));
        south.lineTo(centre + P(2.2, 0));
        south.lineTo(centre + P(-2.2, 0));
        south.closeSubpath();
        c.stroke(south, 1.3);
        // The side points start 3 from the centre, beyond the needle's half width of 2.2, so they
        // stay apart from it.
        c.stroke(line(centre + P(-4.4, 0), centre + P(-3, 0)), 1.3);
        c.stroke(line(centre + P(3, 0), centre + P(4.4, 0)), 1.3);
    };
    table[QStringLiteral("slider.horizontal.3")] = [](SymbolCanvas& c) {
        const std::pair<qreal, qreal> rows[] = { { 6, 15.4 }, { 12, 8.4 }, { 18, 13.2 } };
        for (const auto& [y, knob] : rows)
            c.stroke(line(P(3, y), P(21, y)), 1.6);
        for (const auto& [y, knob] : rows) {
            // Removes the track inside the open knob and slightly around it. The ring's outer edge
            // is at 2.2 + 0.8 = 3.0, so a gap of 0.4 remains before the track resumes.
            c.erase(circle(P(knob, y), 3.4));
            c.stroke(circle(P(knob, y), 2.2), 1.6);
        }
    };
    table[QStringLiteral("sparkles")] = [](SymbolCanvas& c) {
        c.fill(sparkle(P(9.6, 13.4), 7.6));
        c.fill(sparkle(P(18.4, 5.4), 3.4));
        c.fill(sparkle(P(18.8, 18.6), 2.6));
    };
    table[QStringLiteral("sum")] = [](SymbolCanvas& c) {
        // One unbroken polyline, so the corners are joined rather than capped; the halves mirror
        // about y = 12.
        c.stroke(polyline({ P(17.6, 4.4), P(6.4, 4.4), P(12.6, 12), P(6.4, 19.6), P(17.6, 19.6) }), 2);
    };
}

} // namespace vexo::ui
