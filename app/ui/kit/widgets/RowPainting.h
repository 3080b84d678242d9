#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;

// What the delegates of the screens' long lists share: the rows of the Clean
// report and of the Storage entries are drawn with these, not built as widgets.
namespace vexo::ui {

// The divider between two rows: one pixel of the separator colour at 0.35
// opacity across the row, at y.
void paintRowDivider(QPainter& painter, int left, int right, int y, const QPalette& palette);

// The height one line of the font takes in a row.
int rowLineHeight(const QFont& font);

// One line of text in the rectangle, elided with the mode when it does not
// fit. Returns the width the drawn text takes.
int paintTextLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
    Qt::TextElideMode elideMode = Qt::ElideRight, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A size column: at least 74 pixels wide, or as wide as its text.
inline constexpr int sizeColumnMinimumWidth = 74;
int sizeColumnWidth(const QString& text, const QFont& font);

} // namespace vexo::ui
