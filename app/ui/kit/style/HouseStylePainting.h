#pragma once

#include "app/ui/kit/style/ControlColors.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStyleOptionTab>

class QPainter;
class QPalette;

// The shapes the house style draws controls with, each into a rectangle
// from the palette. The style chooses the rectangle and the state.
namespace vexo::ui::housestyle {

// The outline of a button's bezel: a capsule for a one-line control, a
// rounded rectangle for a taller one.
QPainterPath bezelShape(const QRectF& rect);
// A button, tool button or pop-up button; disabled ones are faded.
void paintBezel(QPainter& painter, const QRectF& rect, const QPalette& palette, const BezelState& state,
    bool isEnabled, bool hasFocusRing);

// A text field. A focused field is outlined in the accent colour.
inline constexpr qreal fieldRadius = 6;
void paintField(QPainter& painter, const QRectF& rect, const QPalette& palette, bool isFocused, bool isEnabled);

// The 14 px box of a check box, centred in rect.
inline constexpr qreal indicatorSide = 14;
void paintCheckIndicator(QPainter& painter, const QRectF& rect, const QPalette& palette, Qt::CheckState state,
    bool isEnabled, bool isPressed, bool hasFocusRing);
void paintRadioIndicator(QPainter& painter, const QRectF& rect, const QPalette& palette, bool isOn, bool isEnabled,
    bool isPressed, bool hasFocusRing);

// One tab of the segmented tab bar: its share of the track, and the raised
// chip when it is the selected one.
void paintSegment(QPainter& painter, const QRectF& rect, QStyleOptionTab::TabPosition position, bool isSelected,
    bool isHovered, const QPalette& palette);

// One row of a pop-up button's list: the list's fill, the row under the
// pointer (or the keyboard) an accent capsule, the chosen row ticked.
struct PopUpRow {
    QRectF rect;
    QString text;
    bool isSelected = false;
    bool isChosen = false;
    bool isEnabled = true;
};
inline constexpr qreal popUpRowTitleInset = 24;
void paintPopUpRow(QPainter& painter, const PopUpRow& row, const QPalette& palette);

// A scroll bar's handle, a capsule along the bar.
void paintScrollHandle(QPainter& painter, const QRectF& rect, Qt::Orientation orientation, const QPalette& palette,
    bool isActive);

} // namespace vexo::ui::housestyle
