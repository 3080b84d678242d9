#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QStyleOptionViewItem;

// What the two row delegates of the History screen paint alike.
namespace vexo::ui::history {

// A text of a row in its font and colour.
struct RowText {
    QString text;
    QFont font;
    ThemeColor color;
};

// The colour of a row's symbol in the view's palette.
QColor rowColor(const QStyleOptionViewItem& option, ThemeColor color);
// The colour of a row's text: a tertiary text reads as a text must.
QColor rowTextColor(const QStyleOptionViewItem& option, ThemeColor color);

// Draws the texts one after another on one baseline from `left`, `spacing`
// apart, none past `right`: the text that does not fit is shortened at its
// end and those after it are left out.
void paintTextRun(QPainter& painter, const QStyleOptionViewItem& option, const std::vector<RowText>& texts, int left,
    int right, int baseline, int spacing);

// Below each row that has one: 2 points of space, the divider, 2 points.
inline constexpr int dividerSpace = 5;
// The divider line at 35 % opacity, at the bottom of the row's rectangle.
void paintDivider(QPainter& painter, const QStyleOptionViewItem& option);
// A faint mark on the row the keyboard is on, while the list has focus.
void paintFocus(QPainter& painter, const QStyleOptionViewItem& option);

// The trailing size column: at least 74 points wide, the text at its
// trailing edge.
inline constexpr int sizeColumnWidth = 74;
int sizeColumnWidthFor(const QString& size, const QFont& font);

} // namespace vexo::ui::history
