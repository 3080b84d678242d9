/*
 * Fills a table with drawing functions, one for each symbol name, that run later when handed a
 * canvas. Each function captures nothing and builds its figure from fixed coordinates that fit a
 * square 24 units wide, with y growing downwards. The order of calls inside a function matters,
 * since erasing acts on what is already drawn: bodies come first, cut-outs after them. Shapes
 * needed by both the outlined and the filled form of a symbol are kept as shared constants and
 * helpers, so the two forms stay aligned.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <cmath>

// Drives, chips, the computer and the readings of the machine.
namespace vexo::ui {
namespace {

using P = QPointF;
using namespace shape;

// A drive enclosure: a rounded box with a divider near the bottom and a light.
struct Drive {
    QRectF box;

    QPainterPath outline() const { return roundedRect(box, 3.4); }
    // The divider sits 36% of the height above the bottom edge: a box from y 5 to 19 puts it at 19
    // - 5.04 = 13.96.
    qreal dividerY() const { return box.bottom() - box.height() * 0.36; }
    QPainterPath divider() const { return line(P(box.left(), dividerY()), P(box.right(), dividerY())); }
    // Centred vertically in the strip below the divider, but at a fixed 3.6 from the right edge,
    // so it does not scale with the box width.
    P light() const { return P(box.right() - 3.6, (dividerY() + box.bottom()) / 2); }
};

void strokeDrive(SymbolCanvas& c, const Drive& drive)
{
    c.stroke(drive.outline());
    c.stroke(drive.divider(), 1.5);
    c.fill(circle(drive.light(), 1.05));
}

// The flat internal disk: a slim box with a slot and a light.
const QRectF internalBox(2.5, 7.5, 19, 9);
QPainterPath internalSlot() { return line(P(5.6, 12), P(11.4, 12)); }
const P internalLight(17.6, 12);

// A memory module: a wide board with three chips and contacts below.
const QRectF memoryBoard(2.5, 6, 19, 9.6);
QPainterPath memoryChips()
{
    QPainterPath chips;
    // Chips 3.5 wide at a pitch of 5.25 leave gaps of 1.75 and a margin of 2.5 at both ends of the
    // board, which keeps the row centred on x = 12.
    for (qreal x : { 5.0, 10.25, 15.5 })
        chips.addRoundedRect(QRectF(x, 8.4, 3.5, 4.8), 0.6, 0.6);
    return chips;
}
QPainterPath memoryContacts()
{
    QPainterPath contacts;
    for (qreal x = 4.6; x < 20; x += 2.2) {
        // Of the positions 2.2 apart, 11.2 alone lies within 1.2 of the middle; its neighbours 9.0
        // and 13.4 stay and frame the notch.
        if (std::abs(x - 12) < 1.2)
            continue; // the key notch
        contacts.addPath(line(P(x, 15.6), P(x, 18.2)));
    }
    return contacts;
}

} // namespace

void addDeviceSymbols(SymbolTable& table)
{
    table[QStringLiteral("internaldrive")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(internalBox, 2.6));
        c.stroke(internalSlot(), 1.5);
        c.fill(circle(internalLight, 1.1));
    };
    table[QStringLiteral("internaldrive.fill")] = [](SymbolCanvas& c) {
        // A fill has no stroke width to carry it past its path, so the box grows by 0.9 on each
        // side, here from 19 by 9 to 20.8 by 10.8.
        c.fill(roundedRect(internalBox.adjusted(-0.9, -0.9, 0.9, 0.9), 3.4));
        c.eraseStroke(internalSlot(), 1.6);
        c.erase(circle(internalLight, 1.3));
    };
    table[QStringLiteral("externaldrive")] = [](SymbolCanvas& c) { strokeDrive(c, Drive { QRectF(3, 5, 18, 14) }); };
    table[QStringLiteral("externaldrive.badge.questionmark")] = [](SymbolCanvas& c) {
        strokeDrive(c, Drive { QRectF(2.2, 3.6, 16, 12.4) });
        // The drive is smaller and moved up and left to leave room for the badge. The returned
        // point places the question mark, which is cut out last.
        const P disc = c.badgeDisc(P(17.6, 17.4), 5.4);
        c.eraseStroke(questionMark(disc, 0.8), 1.6);
    };
    table[QStringLiteral("externaldrive.connected.to.line.below")] = [](SymbolCanvas& c) {
        strokeDrive(c, Drive { QRectF(3, 2.8, 18, 11.6) });
        // The cable starts on the bottom edge of the box, 2.8 + 11.6 = 14.4; change the two
        // together.
        c.stroke(line(P(12, 14.4), P(12, 19.6)));
        c.stroke(line(P(3.6, 20.2), P(20.4, 20.2)));
    };
    table[QStringLiteral("memorychip")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(memoryBoard, 1.6));
        c.fill(memoryChips());
        c.stroke(memoryContacts(), 1.4);
    };
    table[QStringLiteral("memorychip.fill")] = [](SymbolCanvas& c) {
        c.fill(roundedRect(memoryBoard.adjusted(-0.9, -0.9, 0.9, 0.9), 2.2));
        c.erase(memoryChips());
        // The enlarged board reaches down to 16.5, so the first 0.9 of each contact merges with it
        // and the rest shows below.
        c.stroke(memoryContacts(), 1.4);
    };
    table[QStringLiteral("cpu")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(6, 6, 12, 12), 2.2));
        c.fill(roundedRect(QRectF(9.2, 9.2, 5.6, 5.6), 1));
        // Each value serves as x for the pins above and below and as y for those at the sides,
        // giving three pins per side, mirrored about 12.
        for (qreal at : { 9.4, 12.0, 14.6 }) {
            c.stroke(line(P(at, 2.6), P(at, 5.4)), 1.5);
            c.stroke(line(P(at, 18.6), P(at, 21.4)), 1.5);
            c.stroke(line(P(2.6, at), P(5.4, at)), 1.5);
            c.stroke(line(P(18.6, at), P(21.4, at)), 1.5);
        }
    };
    table[QStringLiteral("desktopcomputer")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(2.5, 3.5, 19, 13), 2.2));
        c.stroke(polyline({ P(10.2, 16.5), P(9.6, 20.4) }));
        c.stroke(polyline({ P(13.8, 16.5), P(14.4, 20.4) }));
        c.stroke(line(P(7.4, 20.6), P(16.6, 20.6)));
    };
    table[QStringLiteral("battery.75percent")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(2.4, 7.2, 17, 9.6), 2.6));
        c.fill(roundedRect(QRectF(20.3, 10, 1.9, 4), 0.9));
        // A full charge would be 12.8 wide, from 4.5 to 17.3, which is 2.1 inside the case at both
        // ends. Three quarters of it is 9.6, so the level ends at 14.1.
        c.fill(roundedRect(QRectF(4.5, 9.3, 12.8 * 0.75, 5.4), 1.2));
    };
    table[QStringLiteral("thermometer.medium")] = [](SymbolCanvas& c) {
        QPainterPath tube(P(9.8, 14.6));
        tube.lineTo(9.8, 4.8);
        // Angles run counter-clockwise from three o'clock, so the negative sweep goes from the
        // left wall over the top to the right wall; a positive one would dip down into the tube.
        tube.arcTo(QRectF(9.8, 2.6, 4.4, 4.4), 180, -180);
        tube.lineTo(14.2, 14.6);
        // The bulb: most of a circle around the bottom, open where the tube joins it.
        tube.arcTo(QRectF(7.6, 12.6, 8.8, 8.8), 60, -300);
        c.stroke(tube);
        c.fill(circle(P(12, 17), 2.4));
        c.stroke(line(P(12, 16), P(12, 9.2)), 1.9);
        c.stroke(line(P(16.8, 6.4), P(18.6, 6.4)), 1.3);
        c.stroke(line(P(16.8, 9.2), P(18.6, 9.2)), 1.3);
    };
    table[QStringLiteral("gauge.medium")] = [](SymbolCanvas& c) {
        const P centre(12, 13.6);
        c.stroke(arc(centre, 9.2, 210, -240));
        // Ticks stand 50 degrees apart; the one at 90 is left out because the needle points there.
        for (qreal degrees : { 190.0, 140.0, 40.0, -10.0 }) {
            const qreal radians = degrees * M_PI / 180;
            // The sine is negated because y grows downwards while the angles are counted upwards.
            const P direction(std::cos(radians), -std::sin(radians));
            c.stroke(line(centre + direction * 5.6, centre + direction * 6.8), 1.5);
        }
        c.stroke(line(centre, centre + P(0, -6.4)), 1.9);
        c.fill(circle(centre, 1.9));
    };
    table[QStringLiteral("network")] = [](SymbolCanvas& c) {
        const P top(12, 5), left(5.2, 18), right(18.8, 18);
        constexpr qreal radius = 2.6;
        for (const auto& [from, to] : { std::pair { top, left }, std::pair { top, right }, std::pair { left, right } }) {
            // A unit vector, used to trim both ends by the node radius so that no line enters an
            // open circle: the bottom line runs from 7.8 to 16.2. Two nodes must not coincide, or
            // the length divided by is zero.
            const P along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
            c.stroke(line(from + along * radius, to - along * radius), 1.5);
        }
        for (P node : { top, left, right })
            c.stroke(circle(node, radius));
    };
    table[QStringLiteral("terminal")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(2.5, 4, 19, 16), 3));
        c.stroke(polyline({ P(6.6, 9), P(9.6, 12), P(6.6, 15) }));
        c.stroke(line(P(11.6, 15.4), P(16.4, 15.4)));
    };
    table[QStringLiteral("rectangle.bottomthird.inset.filled")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(2.5, 4, 19, 16), 3));
        c.fill(roundedRect(QRectF(5, 13.4, 14, 4.2), 1.2));
    };
}

} // namespace vexo::ui
