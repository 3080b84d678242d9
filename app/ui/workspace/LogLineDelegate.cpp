#include "app/ui/workspace/LogLineDelegate.h"

#include "app/model/LogDates.h"
#include "app/model/Texts.h"
#include "app/ui/kit/Theme.h"
#include "app/ui/workspace/ConsoleRules.h"
#include "app/ui/workspace/LogFilterProxy.h"
#include "app/ui/workspace/LogListModel.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vexo::ui {

LogLineDelegate::LogLineDelegate(const LogListModel& lines, const LogFilterProxy& filter,
    std::function<int()> availableWidth, QObject* parent)
    : QStyledItemDelegate(parent)
    , lines_(lines)
    , filter_(filter)
    , availableWidth_(std::move(availableWidth))
    , timeFont_(styleFont(TextStyle::caption, QFont::Normal, FontDesign::monospaced))
    , timeWidth_(QFontMetrics(timeFont_).horizontalAdvance(QStringLiteral("00:00:00")))
{
}

QString LogLineDelegate::shownText(const LogLine& line)
{
    QString text = translated(line.text);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

QFont LogLineDelegate::textFont(LogLine::Kind kind) const
{
    return styleFont(TextStyle::caption, logLineLook(kind).weight, FontDesign::monospaced);
}

int LogLineDelegate::textWidth(int rowWidth) const { return std::max(1, rowWidth - timeWidth_ - timeGap); }

void LogLineDelegate::layOut(QTextLayout& layout, int width) const
{
    QTextOption option;
    // Paths have no spaces to break at, so a long word breaks anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

int LogLineDelegate::measure(const LogLine& line, int rowWidth) const
{
    const QFont font = textFont(line.kind);
    const QFontMetrics metrics(font);
    const QString text = shownText(line);
    const int width = textWidth(rowWidth);
    int height = metrics.height();
    // Most lines fit on one row; only those that do not are laid out.
    if (text.contains(QChar::LineSeparator) || metrics.horizontalAdvance(text) > width) {
        QTextLayout layout(text, font);
        layOut(layout, width);
        height = std::max(height, static_cast<int>(std::ceil(layout.boundingRect().height())));
    }
    return height + rowSpacing;
}

QSize LogLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = availableWidth_();
    const int height = lines_.rowHeight(filter_.sourceRow(index.row()), width,
        [this](const LogLine& line, int rowWidth) { return measure(line, rowWidth); });
    return { width, height };
}

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LogLine& line = lines_.line(filter_.sourceRow(index.row()));
    const QPalette& palette = option.palette;
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, withOpacity(themeColor(ThemeColor::accent, palette), 0.2));

    const QRect rect = option.rect.adjusted(0, 0, 0, -rowSpacing);
    painter->setFont(timeFont_);
    painter->setPen(themeColor(ThemeColor::tertiary, palette));
    const int ascent = QFontMetrics(timeFont_).ascent();
    painter->drawText(QPointF(rect.left(), rect.top() + ascent), LogDates::timestamp(line.date));

    QTextLayout layout(shownText(line), textFont(line.kind));
    layOut(layout, textWidth(rect.width()));
    painter->setPen(themeColor(logLineLook(line.kind).color, palette));
    layout.draw(painter, QPointF(rect.left() + timeWidth_ + timeGap, rect.top()));
    painter->restore();
}

} // namespace vexo::ui
