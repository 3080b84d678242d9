/*
 * Wraps text into rows of equal height and either counts or paints them. Each paragraph takes one
 * of two paths: if its characters all share one advance, rowSpan breaks it by counting, otherwise
 * QTextLayout does. rowCount and draw choose the path by the same test and walk the same breaks,
 * so a change to one must be made in the other, or the painted text will not fit its measured
 * height.
 */
#include "app/ui/workspace/LogTextFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

QTextOption breakBetweenWords()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays out one paragraph at the width with rows lineHeight apart; returns
// the number of rows.
int layOut(QTextLayout& layout, int width, int lineHeight)
{
    layout.setTextOption(breakBetweenWords());
    layout.beginLayout();
    int rows = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Rows are placed at multiples of lineHeight, not at Qt's own line heights, so both paths
        // space them alike.
        line.setPosition(QPointF(0, rows * lineHeight));
        ++rows;
    }
    layout.endLayout();
    return std::max(rows, 1);
}

} // namespace

LogTextFormat::LogTextFormat(const QFont& font)
    : font_(font)
{
    const QFontMetricsF metrics(font);
    advance_ = metrics.horizontalAdvance(QLatin1Char('M'));
    // Rounded up to whole pixels, so a row is never lower than its font and heights add up as
    // integers.
    lineHeight_ = static_cast<int>(std::ceil(metrics.height()));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    // The table starts at the space, so a tab or other control character stays unmarked and sends
    // its paragraph to Qt's layout.
    for (char16_t code = 0x20; code < tableSize; ++code) {
        const QChar character(code);
        // C1 controls and DEL are no text.
        if ((code >= 0x7F && code < 0xA0) || !metrics.inFont(character))
            continue;
        isUniform_[code] = metrics.horizontalAdvance(character) == advance_;
    }
}

bool LogTextFormat::hasUniformAdvance(QStringView paragraph) const
{
    // The check on advance_ also protects the division in charactersPerRow. An empty paragraph
    // counts as uniform.
    return advance_ > 0 && std::all_of(paragraph.begin(), paragraph.end(), [this](QChar character) {
        return character.unicode() < tableSize && isUniform_[character.unicode()];
    });
}

qsizetype LogTextFormat::charactersPerRow(int width) const
{
    // A width of 100 with an advance of 7 gives 14 characters. At least one is returned, so that
    // rowSpan always moves forward.
    return std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(width / advance_)));
}

int LogTextFormat::laidOutRowCount(QStringView paragraph, int width) const
{
    QTextLayout layout(paragraph.toString(), font_);
    return layOut(layout, width, lineHeight_);
}

LogTextFormat::RowSpan LogTextFormat::rowSpan(QStringView paragraph, qsizetype start, qsizetype perRow)
{
    // For "one two three" with 7 per row, the space at 7 ends the first row there and the next
    // starts at 8; the 5 characters left then fit. Past this check, start + perRow is a valid
    // index.
    if (paragraph.size() - start <= perRow)
        return { paragraph.size(), paragraph.size() };
    // The character just past a full row may be the space after its last word.
    for (qsizetype at = start + perRow; at > start; --at) {
        if (paragraph[at] != u' ')
            continue;
        qsizetype end = at;
        // Spaces before the break are trimmed too, but the row keeps at least one character.
        while (end > start + 1 && paragraph[end - 1] == u' ')
            --end;
        qsizetype next = at;
        while (next < paragraph.size() && paragraph[next] == u' ')
            ++next;
        return { end, next };
    }
    // A word longer than a row is broken where the row ends.
    return { start + perRow, start + perRow };
}

int LogTextFormat::rowCount(const QString& text, int width) const
{
    int rows = 0;
    for (QStringView paragraph : QStringView(text).split(u'\n')) {
        if (hasUniformAdvance(paragraph)) {
            const qsizetype perRow = charactersPerRow(width);
            qsizetype start = 0;
            // The body runs before the test so that an empty paragraph still takes a row.
            do {
                start = rowSpan(paragraph, start, perRow).next;
                ++rows;
            } while (start < paragraph.size());
        } else {
            rows += laidOutRowCount(paragraph, width);
        }
    }
    return std::max(rows, 1);
}

void LogTextFormat::draw(QPainter& painter, const QPointF& topLeft, const QString& text, int width) const
{
    painter.setFont(font_);
    qreal y = topLeft.y();
    for (QStringView paragraph : QStringView(text).split(u'\n')) {
        if (hasUniformAdvance(paragraph)) {
            const qsizetype perRow = charactersPerRow(width);
            qsizetype start = 0;
            do {
                const RowSpan span = rowSpan(paragraph, start, perRow);
                painter.drawText(QPointF(topLeft.x(), y + ascent_), paragraph.mid(start, span.end - start).toString());
                y += lineHeight_;
                start = span.next;
            } while (start < paragraph.size());
        } else {
            QTextLayout layout(paragraph.toString(), font_);
            const int rows = layOut(layout, width, lineHeight_);
            layout.draw(&painter, QPointF(topLeft.x(), y));
            y += rows * lineHeight_;
        }
    }
}

} // namespace vexo::ui
