/*
 * Fills the symbol table with drawing functions for pages, folders, lists, bins and boxes, each
 * run later on the canvas it is given. Helpers return bare paths, and the function decides whether
 * a path is stroked, filled or cut out, which lets one path serve several variants of a symbol.
 * Where figures overlap, the lower one is drawn first, a slightly larger area is erased, and the
 * upper one is drawn into the gap. Reordering those steps would erase the upper figure or let the
 * lower one show through.
 */
#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <QFont>

#include <cmath>

// Documents, folders, lists, the trash and boxes.
namespace vexo::ui {
namespace {

using P = QPointF;
using namespace shape;

QPainterPath magnifier(P centre, qreal radius, P handleEnd)
{
    QPainterPath path = circle(centre, radius);
    // Unit vector towards the handle's end, which must differ from the centre or the division is
    // by zero. The handle starts on the rim, so the glass stays empty: with centre 10.5, radius
    // 6.2 and end 19.8 it begins near 14.9 on both axes.
    const P direction = (handleEnd - centre) / std::hypot(handleEnd.x() - centre.x(), handleEnd.y() - centre.y());
    path.addPath(line(centre + direction * radius, handleEnd));
    return path;
}

QPainterPath trashCan()
{
    // Left open at the top, where the lid line of strokeTrash runs just above at y 6.3; the filled
    // variant closes the path itself. The walls taper from 12 wide at the top to 10 where the
    // rounded bottom begins.
    QPainterPath can(P(6, 6.5));
    can.lineTo(7, 19.4);
    can.quadTo(7.2, 21, 8.8, 21);
    can.lineTo(15.2, 21);
    can.quadTo(16.8, 21, 17, 19.4);
    can.lineTo(18, 6.5);
    return can;
}

QPainterPath trashHandle()
{
    // Open below as well: both ends stop at y 6, and the lid line completes the shape.
    QPainterPath handle(P(9.2, 6));
    handle.lineTo(9.2, 4.6);
    handle.quadTo(9.2, 3, 10.8, 3);
    handle.lineTo(13.2, 3);
    handle.quadTo(14.8, 3, 14.8, 4.6);
    handle.lineTo(14.8, 6);
    return handle;
}

QPainterPath trashRibs()
{
    QPainterPath ribs = line(P(10.2, 9.8), P(10.4, 17.6));
    ribs.addPath(line(P(13.8, 9.8), P(13.6, 17.6)));
    return ribs;
}

// Shared by the plain and the slashed bin. The ribs are thinner than the other lines so that the
// narrow inside stays readable.
void strokeTrash(SymbolCanvas& c)
{
    c.stroke(line(P(4, 6.3), P(20, 6.3)));
    c.stroke(trashHandle());
    c.stroke(trashCan());
    c.stroke(trashRibs(), 1.5);
}

// An upright box seen from above one corner.
struct Box {
    P top { 12, 2.8 };
    P right { 20.6, 7.2 };
    P front { 12, 11.6 };
    P left { 3.4, 7.2 };
    qreal depth = 9.6;

    QPainterPath outline() const
    {
        // The silhouette has six corners; the upper front corner is missing because it lies
        // inside, and seams() draws the edges that meet there.
        QPainterPath path = polyline({ top, right, right + P(0, depth), front + P(0, depth), left + P(0, depth), left });
        path.closeSubpath();
        return path;
    }
    QPainterPath seams() const
    {
        QPainterPath path = polyline({ left, front, right });
        path.addPath(line(front, front + P(0, depth)));
        return path;
    }
    // Joins the midpoints of two opposite lid edges, (7.7, 5) and (16.3, 9.4), and so runs
    // parallel to the other two.
    QPainterPath tape() const { return line((left + top) / 2, (front + right) / 2); }
};

QPainterPath number(const QString& digit, P baseline)
{
    QFont font;
    // Pixels rather than points, so the digit keeps its size relative to the drawing whatever the
    // screen's resolution is.
    font.setPixelSize(7);
    font.setBold(true);
    QPainterPath path;
    path.addText(baseline, font, digit);
    return path;
}

} // namespace

void addDocumentSymbols(SymbolTable& table)
{
    table[QStringLiteral("doc")] = [](SymbolCanvas& c) { c.stroke(document(QRectF(5, 2.5, 14, 19), 5.5)); };
    table[QStringLiteral("doc.on.doc")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(8.5, 2.5, 12, 15), 2));
        // The front page's rectangle grown by 0.9 on each side. It clears the back page where the
        // front one will lie, and must come before the front page is stroked.
        c.erase(roundedRect(QRectF(2.6, 5.6, 13.8, 16.8), 2.6));
        c.stroke(roundedRect(QRectF(3.5, 6.5, 12, 15), 2));
    };
    table[QStringLiteral("doc.badge.ellipsis")] = [](SymbolCanvas& c) {
        c.stroke(document(QRectF(4, 2.5, 12.5, 17.5), 4.8));
        const P disc = c.badgeDisc(P(17.2, 17.2), 5.3);
        // With radius 0.95 and centres 2.5 apart, 0.6 of the disc remains between neighbouring
        // dots.
        for (qreal dx : { -2.5, 0.0, 2.5 })
            c.erase(circle(disc + P(dx, 0), 0.95));
    };
    table[QStringLiteral("doc.text.magnifyingglass")] = [](SymbolCanvas& c) {
        c.stroke(document(QRectF(4, 2.5, 13, 18), 4.8));
        c.stroke(line(P(7.4, 9.5), P(12.4, 9.5)), 1.5);
        c.stroke(line(P(7.4, 12.6), P(10.4, 12.6)), 1.5);
        // Clears page and text lines behind the glass. The lens path reaches at most about 4.2
        // from this centre, so a margin of about 2 stays around it, while the handle runs on
        // beyond the hole.
        c.erase(circle(P(15.6, 15.6), 6.2));
        c.stroke(magnifier(P(15.2, 15.2), 3.6, P(20.8, 20.8)));
    };
    table[QStringLiteral("chart.bar.doc.horizontal")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(4.5, 2.5, 15, 19), 3));
        c.stroke(line(P(8.2, 8), P(15.8, 8)), 2.2);
        c.stroke(line(P(8.2, 12), P(12.6, 12)), 2.2);
        c.stroke(line(P(8.2, 16), P(14.4, 16)), 2.2);
    };
    table[QStringLiteral("folder")] = [](SymbolCanvas& c) {
        c.stroke(folder(QRectF(2.5, 4.5, 19, 15)));
        c.stroke(line(P(2.5, 9.2), P(21.5, 9.2)), 1.4);
    };
    table[QStringLiteral("folder.badge.questionmark")] = [](SymbolCanvas& c) {
        c.stroke(folder(QRectF(2, 3.5, 17, 13.5)));
        c.stroke(line(P(2, 7.8), P(19, 7.8)), 1.4);
        const P disc = c.badgeDisc(P(17.6, 17.4), 5.4);
        c.eraseStroke(questionMark(disc, 0.8), 1.6);
    };
    table[QStringLiteral("magnifyingglass")] = [](SymbolCanvas& c) {
        c.stroke(magnifier(P(10.5, 10.5), 6.2, P(19.8, 19.8)), 2);
    };
    table[QStringLiteral("trash")] = [](SymbolCanvas& c) { strokeTrash(c); };
    table[QStringLiteral("trash.fill")] = [](SymbolCanvas& c) {
        QPainterPath can = trashCan();
        can.closeSubpath();
        c.fill(can);
        // The lid is a bar here instead of a line; its radius is half its height, which makes the
        // ends round, and it covers the top edge of the can at y 6.5.
        c.fill(roundedRect(QRectF(3.4, 5.1, 17.2, 2.6), 1.3));
        c.stroke(trashHandle());
        c.eraseStroke(trashRibs(), 1.5);
    };
    table[QStringLiteral("trash.slash")] = [](SymbolCanvas& c) {
        strokeTrash(c);
        const QPainterPath slash = line(P(3.5, 3), P(20.5, 21));
        // The wide cut comes first and the normal stroke second, leaving a clear band on both
        // sides of the slash. Swapped, the cut would remove the slash too.
        c.eraseStroke(slash, 4.6);
        c.stroke(slash);
    };
    table[QStringLiteral("shippingbox")] = [](SymbolCanvas& c) {
        const Box box;
        c.stroke(box.outline());
        c.stroke(box.seams());
        c.stroke(box.tape(), 1.5);
    };
    table[QStringLiteral("shippingbox.fill")] = [](SymbolCanvas& c) {
        const Box box;
        c.fill(box.outline());
        // Edges drawn in the fill's own colour would vanish, so seams and tape are cut out as
        // gaps.
        c.eraseStroke(box.seams(), 1.4);
        c.eraseStroke(box.tape(), 1.4);
    };
    table[QStringLiteral("app.dashed")] = [](SymbolCanvas& c) {
        // Dashes laid along the rounded square by hand, so the corners stay whole.
        const QRectF square(3.5, 3.5, 17, 17);
        // Each arc covers 60 of its corner's 90 degrees, here 110 to 170 out of 90 to 180, which
        // leaves a gap before the straight dashes at both ends.
        c.stroke(arc(square.topLeft() + P(4.5, 4.5), 4.5, 110, 60));
        c.stroke(arc(square.topRight() + P(-4.5, 4.5), 4.5, 10, 60));
        c.stroke(arc(square.bottomRight() + P(-4.5, -4.5), 4.5, 290, 60));
        c.stroke(arc(square.bottomLeft() + P(4.5, -4.5), 4.5, 200, 60));
        // Taken from x but also used for y below. That holds only while the square has equal left
        // and top offsets, as here, where both centres are 12.
        const qreal middle = square.center().x();
        c.stroke(line(P(middle - 1.2, square.top()), P(middle + 1.2, square.top())));
        c.stroke(line(P(middle - 1.2, square.bottom()), P(middle + 1.2, square.bottom())));
        c.stroke(line(P(square.left(), middle - 1.2), P(square.left(), middle + 1.2)));
        c.stroke(line(P(square.right(), middle - 1.2), P(square.right(), middle + 1.2)));
    };
    table[QStringLiteral("checklist")] = [](SymbolCanvas& c) {
        for (qreal y : { 5.8, 12.0, 18.2 }) {
            c.stroke(checkmark(P(2.8, y), P(4.6, y + 1.8), P(8, y - 1.8)), 1.7);
            c.stroke(line(P(11.2, y), P(21, y)));
        }
    };
    table[QStringLiteral("list.bullet.indent")] = [](SymbolCanvas& c) {
        c.fill(circle(P(4.6, 6), 1.5));
        c.stroke(line(P(8.6, 6), P(21, 6)));
        // Nested rows move bullet and line start right by 4.8; the lines still end at 21 to keep
        // the right edge even.
        for (qreal y : { 12.0, 18.0 }) {
            c.fill(circle(P(9.4, y), 1.5));
            c.stroke(line(P(13.4, y), P(21, y)));
        }
    };
    table[QStringLiteral("list.number")] = [](SymbolCanvas& c) {
        const QString digits[] = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
        for (int i = 0; i < 3; ++i) {
            const qreal y = 6 + 6 * i;
            // The baseline lies 2.6 below the row's line, so that a digit 7 pixels in size is
            // roughly centred on it.
            c.fill(number(digits[i], P(2.6, y + 2.6)));
            c.stroke(line(P(9.6, y), P(21, y)));
        }
    };
    table[QStringLiteral("heart.text.square")] = [](SymbolCanvas& c) {
        c.stroke(roundedRect(QRectF(3, 3, 18, 18), 4));
        const P heart(9, 9.6);
        // Starts at the lower tip (9, 12.2), curves up to the notch at (9, 7.9) and returns. The
        // control points of the second curve mirror those of the first, so change them in pairs.
        QPainterPath path(heart + P(0, 2.6));
        path.cubicTo(heart + P(-4.4, -0.4), heart + P(-2.4, -4.6), heart + P(0, -1.7));
        path.cubicTo(heart + P(2.4, -4.6), heart + P(4.4, -0.4), heart + P(0, 2.6));
        c.fill(path);
        c.stroke(line(P(14.4, 9.4), P(17.2, 9.4)), 1.5);
        c.stroke(line(P(7, 15.2), P(17.2, 15.2)), 1.5);
        c.stroke(line(P(7, 18), P(13.4, 18)), 1.5);
    };
}

} // namespace vexo::ui
