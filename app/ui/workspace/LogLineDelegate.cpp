/*
 * Sizes and paints the rows of the log list. A size request takes its width from the callback and
 * its height from the model's cache, which calls measure only when the line was last measured at
 * another width. Measuring and painting share textFormat, textWidth and shownText, so the text
 * painted fills the height that was measured. A change to wrapping, font or text has to go through
 * those three to keep both in step.
 */
#include "app/ui/workspace/LogLineDelegate.h"

#include "app/model/Texts.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/workspace/ConsoleRules.h"
#include "app/ui/workspace/LogListModel.h"

#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr qreal focusRadius = 4;

QFont monospacedCaption(QFont::Weight weight)
{
    return styleFont(TextStyle::caption, weight, FontDesign::monospaced);
}

} // namespace

// Members are initialised in the header's order, so timeFont_ has to stay declared before
// timeWidth_, which is measured with it.
LogLineDelegate::LogLineDelegate(const LogListModel& lines, std::function<int()> availableWidth, QObject* parent)
    : QStyledItemDelegate(parent)
    , lines_(lines)
    , availableWidth_(std::move(availableWidth))
    , timeFont_(monospacedCaption(QFont::Normal))
    , timeWidth_(QFontMetrics(timeFont_).horizontalAdvance(QStringLiteral("00:00:00")))
    , regular_(monospacedCaption(QFont::Normal))
    , medium_(monospacedCaption(QFont::Medium))
{
}

QString LogLineDelegate::shownText(const LogLine& line)
{
    return translated(line.text);
}

const LogTextFormat& LogLineDelegate::textFormat(LogLine::Kind kind) const
{
    return logLineLook(kind).weight == QFont::Normal ? regular_ : medium_;
}

int LogLineDelegate::textWidth(int rowWidth) const
{
    // With a time column of 50, a row 300 wide leaves 300 - 50 - 8 = 242 for text. The lower bound
    // keeps a very narrow row from wrapping at zero or a negative width.
    return std::max(1, rowWidth - timeWidth_ - timeGap);
}

int LogLineDelegate::measure(const LogLine& line, int rowWidth) const
{
    const LogTextFormat& format = textFormat(line.kind);
    // Two text rows of height 14 give 2 * 14 + 1 = 29; paint takes the same spacing off the bottom
    // again.
    return format.rowCount(shownText(line), textWidth(rowWidth)) * format.lineHeight() + rowSpacing;
}

QSize LogLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = availableWidth_();
    const int height = lines_.rowHeight(
        index.row(), width, [this](const LogLine& line, int rowWidth) { return measure(line, rowWidth); });
    return { width, height };
}

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LogLine& line = lines_.line(index.row());
    const QPalette& palette = option.palette;
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, withOpacity(themeColor(ThemeColor::accent, palette), 0.2));

    const QRect rect = option.rect.adjusted(0, 0, 0, -rowSpacing);
    const LogTextFormat& format = textFormat(line.kind);
    painter->setFont(timeFont_);
    painter->setPen(textColor(ThemeColor::tertiary, palette));
    // drawText takes the baseline, so the ascent moves the time down to line up with the row's
    // top.
    painter->drawText(
        QPointF(rect.left(), rect.top() + QFontMetrics(timeFont_).ascent()), lines_.timeText(index.row()));

    painter->setPen(textColor(logLineLook(line.kind).color, palette));
    format.draw(
        *painter, QPointF(rect.left() + timeWidth_ + timeGap, rect.top()), shownText(line), textWidth(rect.width()));
    painter->restore();
    // The keyboard's line, so moving with the arrow keys is visible. Inside
    // the row: the view repaints a row only within its own rectangle.
    if (showsRowFocus(option))
        paintFocusRing(*painter, QRectF(option.rect), focusRadius, palette);
}

} // namespace vexo::ui
