/*
 * Enters the arrow, chevron and clock drawings into the symbol table. Each entry is a function
 * without captures that runs later, when the symbol is drawn, with coordinates on the 24-unit
 * grid. Circular arrows join an arc to a filled head: onCircle() finds where the head sits and
 * tangent() which way it points, both with the angles that arc() uses.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <cmath>

// Arrows, chevrons and clocks.
namespace vexo::ui {
namespace {

using P = QPointF;
using namespace shape;

P onCircle(P centre, qreal radius, qreal degrees)
{
    // The sine is negated because y points down on screen; 90 degrees is then the top of the
    // circle.
    const qreal radians = degrees * M_PI / 180;
    return centre + P(std::cos(radians), -std::sin(radians)) * radius;
}

// The direction of travel along a circle at an angle, counter-clockwise when
// isCounterClockwise, else clockwise (screen coordinates, y down).
P tangent(qreal degrees, bool isCounterClockwise)
{
    // At 90 degrees, counter-clockwise travel gives (-1, 0), to the left, and clockwise travel (1,
    // 0), to the right.
    const qreal radians = degrees * M_PI / 180;
    const P counterClockwise(-std::sin(radians), -std::cos(radians));
    return isCounterClockwise ? counterClockwise : -counterClockwise;
}

QPainterPath clockHands(P centre, qreal hour, qreal minute)
{
    // The minute hand points straight up and the hour hand to the lower right, near four o'clock.
    // The factors 0.82 and 0.58 form a vector of length about 1, so `hour` is that hand's length.
    return polyline({ centre + P(0, -minute), centre, centre + P(hour * 0.82, hour * 0.58) });
}

} // namespace

void addArrowSymbols(SymbolTable& table)
{
    table[QStringLiteral("chevron.right")] = [](SymbolCanvas& c) {
        c.stroke(polyline({ P(9.5, 5.5), P(15.5, 12), P(9.5, 18.5) }), 2.2);
    };
    table[QStringLiteral("chevron.left")] = [](SymbolCanvas& c) {
        c.stroke(polyline({ P(14.5, 5.5), P(8.5, 12), P(14.5, 18.5) }), 2.2);
    };
    // Copies the drawing, so "chevron.left" must be entered first; otherwise the lookup would
    // create an empty function and copy that.
    table[QStringLiteral("chevron.backward")] = table[QStringLiteral("chevron.left")];
    table[QStringLiteral("chevron.down")] = [](SymbolCanvas& c) {
        c.stroke(polyline({ P(5.5, 9), P(12, 15), P(18.5, 9) }), 2.2);
    };
    table[QStringLiteral("chevron.up.chevron.down")] = [](SymbolCanvas& c) {
        c.stroke(polyline({ P(7.5, 9.5), P(12, 5), P(16.5, 9.5) }), 2.2);
        c.stroke(polyline({ P(7.5, 14.5), P(12, 19), P(16.5, 14.5) }), 2.2);
    };
    table[QStringLiteral("arrow.clockwise")] = [](SymbolCanvas& c) {
        // Travels clockwise from two o'clock round to the top, head pointing right.
        const P centre(12, 13);
        // The arc is swept the other way from the travel: from the top by 300 degrees to 390,
        // which is 30. That leaves 60 degrees open, and the head at the top points into this gap.
        c.stroke(arc(centre, 7.6, 90, 300));
        c.fill(arrowHead(onCircle(centre, 7.6, 90), tangent(90, false), 5.6));
    };
    table[QStringLiteral("arrow.down.to.line")] = [](SymbolCanvas& c) {
        c.stroke(line(P(12, 3.5), P(12, 15.5)));
        c.stroke(polyline({ P(7.2, 10.8), P(12, 15.6), P(16.8, 10.8) }));
        c.stroke(line(P(5, 20.3), P(19, 20.3)));
    };
    table[QStringLiteral("arrow.up.right.square")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(3.5, 3.5, 17, 17), 4));
        c.stroke(line(P(8.8, 15.2), P(15.2, 8.8)));
        c.stroke(polyline({ P(10, 8.8), P(15.2, 8.8), P(15.2, 14) }));
    };
    table[QStringLiteral("square.and.arrow.down")] = [](SymbolCanvas& c) {
        // The tray stays open at the top between 8.3 and 15.7, so the arrow's shaft at 12 passes
        // through without touching the rim.
        QPainterPath tray(P(8.3, 9.5));
        tray.lineTo(6.5, 9.5);
        tray.quadTo(5, 9.5, 5, 11);
        tray.lineTo(5, 19.5);
        tray.quadTo(5, 21, 6.5, 21);
        tray.lineTo(17.5, 21);
        tray.quadTo(19, 21, 19, 19.5);
        tray.lineTo(19, 11);
        tray.quadTo(19, 9.5, 17.5, 9.5);
        tray.lineTo(15.7, 9.5);
        c.stroke(tray);
        c.stroke(line(P(12, 2.8), P(12, 14.8)));
        c.stroke(polyline({ P(8.6, 11.4), P(12, 14.8), P(15.4, 11.4) }));
    };
    table[QStringLiteral("clock")] = [](SymbolCanvas& c) {
        c.stroke(circle(P(12, 12), 9));
        c.stroke(clockHands(P(12, 12), 4.2, 5.2));
    };
    table[QStringLiteral("clock.arrow.circlepath")] = [](SymbolCanvas& c) {
        // Travels counter-clockwise from seven o'clock round to nine, head pointing down.
        const P centre(12.6, 12);
        // From 240 degrees by 300 to 540, which is 180, nine o'clock. The gap between 180 and 240
        // leaves room for the head, which is moved 0.6 further down into it.
        c.stroke(arc(centre, 8.2, 240, 300));
        c.fill(arrowHead(onCircle(centre, 8.2, 180) + P(0, 0.6), tangent(180, true), 5.4));
        // Thinner and shorter than the hands of "clock", to fit the smaller ring.
        c.stroke(clockHands(centre, 3.4, 4.4), 1.6);
    };
}

} // namespace vexo::ui
