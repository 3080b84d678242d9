/*
 * Draws the bodies of buttons, text fields, check boxes, radio buttons, tabs, pop-up rows and
 * scroll handles as antialiased paths, in colours taken from the palette. Each paint function
 * works out its shape from the rectangle it is given, fills it through fillPath, edges some shapes
 * through strokeInside, and puts the painter back as it found it. A focus ring comes after that
 * restore, so the fading of a disabled control does not carry into it. Nothing is kept between
 * calls: the state to draw comes in as arguments.
 */
#include "app/ui/kit/style/HouseStylePainting.h"

#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/Theme.h"

#include <QPainter>

#include <algorithm>

namespace vexo::ui::housestyle {
namespace {

// Above this height a bezel is a rounded rectangle rather than a capsule.
constexpr qreal capsuleHeightLimit = 32;
constexpr qreal tallBezelRadius = 8;
constexpr qreal indicatorRadius = 4;
constexpr qreal segmentInset = 2;
constexpr qreal segmentRadius = 6;
// How far the scroll handle keeps from the bar's long edges, at rest and
// under the pointer.
constexpr qreal handleInset = 3;
constexpr qreal activeHandleInset = 2;

// The bezel drops a faint shadow one pixel down in the light appearance.
constexpr qreal shadowOpacity = 0.07;

// The square keeps its side whatever the rectangle's size: side 14 in a 20 by 20 rectangle at the
// origin starts at (3, 3), and in a rectangle smaller than 14 it reaches past the edges.
QRectF centredSquare(const QRectF& rect, qreal side)
{
    return { rect.center().x() - side / 2, rect.center().y() - side / 2, side, side };
}

// Leaves its brush and the absent pen set on the painter, so callers save and restore around it
// and set both again before drawing lines.
void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
}

// A pen draws half its width on either side of the path, so the path itself is not moved here:
// callers pass one already inset by 0.5, which keeps a 1 px line within the filled shape.
void strokeInside(QPainter& painter, const QPainterPath& path, const QColor& color, qreal width = 1)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawPath(path);
}

} // namespace

QPainterPath bezelShape(const QRectF& rect)
{
    if (rect.height() <= capsuleHeightLimit)
        return capsule(rect);
    return continuousRoundedRect(rect, tallBezelRadius);
}

void paintBezel(QPainter& painter, const QRectF& rect, const QPalette& palette, const BezelState& state,
    bool isEnabled, bool hasFocusRing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to shadow, fill and border alike, until the restore below.
    if (!isEnabled)
        painter.setOpacity(0.55);
    // Room for the focus ring outside the shape.
    const QRectF body = rect.adjusted(1, 1, -1, -1);
    const QColor fill = bezelFill(palette, state);
    const QColor border = bezelBorder(palette, state);
    // The shadow goes down before the fill, which covers all but a sliver at the bottom. For a
    // control 24 px tall the body spans 1 to 23 and the shadow ends at 23.8, still inside the
    // rectangle. A pressed bezel has no shadow and so looks pushed in.
    if (border.isValid() && !isDark(palette) && !state.isPressed)
        fillPath(painter, bezelShape(body.translated(0, 0.8)), withOpacity(palette.color(QPalette::WindowText),
            shadowOpacity));
    fillPath(painter, bezelShape(body), fill);
    if (border.isValid())
        strokeInside(painter, bezelShape(body.adjusted(0.5, 0.5, -0.5, -0.5)), border);
    painter.restore();
    if (hasFocusRing)
        paintFocusRing(painter, bezelShape(rect.adjusted(0.5, 0.5, -0.5, -0.5)), palette);
}

void paintField(QPainter& painter, const QRectF& rect, const QPalette& palette, bool isFocused, bool isEnabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled)
        painter.setOpacity(0.55);
    const QRectF body = rect.adjusted(1, 1, -1, -1);
    fillPath(painter, continuousRoundedRect(body, fieldRadius), fieldFill(palette));
    // Half a pixel in, the corner radius is half a pixel smaller too (5.5 against 6), so the
    // border runs parallel to the field's edge.
    strokeInside(painter, continuousRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), fieldRadius - 0.5),
        fieldBorder(palette));
    painter.restore();
    if (isFocused)
        paintFocusRing(painter, continuousRoundedRect(rect.adjusted(1, 1, -1, -1), fieldRadius), palette);
}

void paintCheckIndicator(QPainter& painter, const QRectF& rect, const QPalette& palette, Qt::CheckState state,
    bool isEnabled, bool isPressed, bool hasFocusRing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled)
        painter.setOpacity(0.45);
    const QRectF box = centredSquare(rect, indicatorSide);
    const QPainterPath shape = continuousRoundedRect(box, indicatorRadius);
    if (state == Qt::Unchecked) {
        // While pressed, the fill is mixed with 12% of the text colour, which darkens it in a
        // light palette and lightens it in a dark one.
        fillPath(painter, shape, isPressed ? composited(withOpacity(palette.color(QPalette::WindowText), 0.12),
                                                 indicatorFill(palette))
                                           : indicatorFill(palette));
        strokeInside(painter, continuousRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), indicatorRadius - 0.5),
            indicatorBorder(palette));
    } else {
        const QColor fill = indicatorOnFill(palette);
        fillPath(painter, shape, isPressed ? fill.darker(115) : fill);
        // The mark's colour comes from the active group, so it stays the same when the window
        // loses focus.
        QPen mark(palette.color(QPalette::Active, QPalette::HighlightedText), 1.8, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin);
        painter.setPen(mark);
        // fillPath has left the accent brush set; with it, drawPath would also fill the triangle
        // between the ends of the open tick.
        painter.setBrush(Qt::NoBrush);
        // The marks are placed as fractions of the box, so they scale with indicatorSide. At 14 px
        // the dash runs from x = 3.92 to 10.08 at mid-height, and the tick's lowest point is at
        // (6.02, 9.94).
        const qreal s = box.width();
        const QPointF o = box.topLeft();
        if (state == Qt::PartiallyChecked) {
            painter.drawLine(o + QPointF(s * 0.28, s * 0.5), o + QPointF(s * 0.72, s * 0.5));
        } else {
            QPainterPath tick;
            tick.moveTo(o + QPointF(s * 0.25, s * 0.53));
            tick.lineTo(o + QPointF(s * 0.43, s * 0.71));
            tick.lineTo(o + QPointF(s * 0.76, s * 0.32));
            painter.drawPath(tick);
        }
    }
    painter.restore();
    // The ring's path lies 1.5 px outside the box, with the radius grown by as much to keep the
    // corners concentric. It therefore needs room around the box that the given rectangle has to
    // leave.
    if (hasFocusRing)
        paintFocusRing(painter, continuousRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), indicatorRadius + 1.5),
            palette);
}

void paintRadioIndicator(QPainter& painter, const QRectF& rect, const QPalette& palette, bool isOn, bool isEnabled,
    bool isPressed, bool hasFocusRing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled)
        painter.setOpacity(0.45);
    const QRectF box = centredSquare(rect, indicatorSide);
    QPainterPath circle;
    circle.addEllipse(box);
    if (isOn) {
        const QColor fill = indicatorOnFill(palette);
        fillPath(painter, circle, isPressed ? fill.darker(115) : fill);
        QPainterPath dot;
        // The dot is 40% of the circle, 5.6 px across at 14 px, and shares its centre.
        dot.addEllipse(centredSquare(box, box.width() * 0.4));
        fillPath(painter, dot, palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        fillPath(painter, circle, indicatorFill(palette));
        QPainterPath edge;
        edge.addEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        strokeInside(painter, edge, indicatorBorder(palette));
    }
    painter.restore();
    if (hasFocusRing) {
        QPainterPath ring;
        ring.addEllipse(box.adjusted(-1.5, -1.5, 1.5, 1.5));
        paintFocusRing(painter, ring, palette);
    }
}

void paintSegment(QPainter& painter, const QRectF& rect, QStyleOptionTab::TabPosition position, bool isSelected,
    bool isHovered, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The track is one rounded shape across the whole bar: each tab draws the
    // part of it that lies under the tab, with rounded ends only at the ends.
    const bool isFirst
        = position == QStyleOptionTab::Beginning || position == QStyleOptionTab::OnlyOneTab;
    const bool isLast = position == QStyleOptionTab::End || position == QStyleOptionTab::OnlyOneTab;
    const qreal radius = segmentRadius + segmentInset;
    // An inner end is pushed 16 px past the tab, further than the corner curve reaches, and
    // clipped off. A middle tab from 100 to 200 draws a track from 84 to 216, of which only the
    // straight part shows, so it joins its neighbours without a seam.
    const QRectF track = rect.adjusted(isFirst ? 0 : -2 * radius, 0, isLast ? 0 : 2 * radius, 0);
    painter.setClipRect(rect);
    fillPath(painter, continuousRoundedRect(track, radius), segmentTrack(palette));
    painter.setClipping(false);
    // The chip's radius of 6 and its inset of 2 add up to the track's radius of 8, so both corners
    // curve around the same centre.
    const QRectF chip = rect.adjusted(segmentInset, segmentInset, -segmentInset, -segmentInset);
    if (isSelected) {
        if (!isDark(palette))
            fillPath(painter, continuousRoundedRect(chip.translated(0, 0.6), segmentRadius),
                withOpacity(palette.color(QPalette::WindowText), 0.12));
        fillPath(painter, continuousRoundedRect(chip, segmentRadius), segmentSelectedFill(palette));
    } else if (isHovered) {
        fillPath(painter, continuousRoundedRect(chip, segmentRadius),
            withOpacity(palette.color(QPalette::WindowText), 0.05));
    }
    painter.restore();
}

void paintPopUpRow(QPainter& painter, const PopUpRow& row, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole row is filled first, corners included, because the highlight below leaves a margin
    // around itself.
    painter.fillRect(row.rect, popUpFill(palette));
    // A disabled row never shows the highlight, even when it is selected.
    const bool isHighlighted = row.isSelected && row.isEnabled;
    if (isHighlighted)
        fillPath(painter, continuousRoundedRect(row.rect.adjusted(4, 1, -4, -1), 5),
            palette.color(QPalette::Active, QPalette::Highlight));
    const QColor ink = isHighlighted ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                     : palette.color(row.isEnabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    if (row.isChosen) {
        // A tick, drawn so it does not depend on the font.
        const QPointF centre(row.rect.left() + popUpRowTitleInset / 2 + 2, row.rect.center().y());
        QPainterPath tick;
        tick.moveTo(centre + QPointF(-4, 0));
        tick.lineTo(centre + QPointF(-1, 3));
        tick.lineTo(centre + QPointF(4, -4));
        painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Clears the brush a highlighted row has left, which would fill the open tick.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    const QRectF title = row.rect.adjusted(popUpRowTitleInset, 0, -12, 0);
    painter.setPen(ink);
    // A title too long for its space ends in an ellipsis: a row 120 px wide leaves 84 px. The
    // width is measured in the painter's current font, so the caller sets the font before calling.
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(row.text, Qt::ElideRight, qRound(title.width())));
    painter.restore();
}

void paintScrollHandle(QPainter& painter, const QRectF& rect, Qt::Orientation orientation, const QPalette& palette,
    bool isActive)
{
    // The smaller inset thickens the handle under the pointer: in a bar 10 px wide it grows from 4
    // to 6 px.
    const qreal inset = isActive ? activeHandleInset : handleInset;
    const QRectF handle = orientation == Qt::Vertical ? rect.adjusted(inset, 1, -inset, -1)
                                                      : rect.adjusted(1, inset, -1, -inset);
    // A bar no wider than both insets, 6 px at rest, has no handle to draw. Leaving before the
    // save keeps save and restore paired.
    if (handle.width() <= 0 || handle.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillPath(painter, capsule(handle), scrollHandle(palette, isActive));
    painter.restore();
}

} // namespace vexo::ui::housestyle
