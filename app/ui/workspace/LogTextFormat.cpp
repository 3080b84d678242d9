#include "app/ui/workspace/LogTextFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

QTextOption breakAnywhere()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    return option;
}

// Lays out one paragraph at the width with rows lineHeight apart; returns
// the number of rows.
int layOut(QTextLayout& layout, int width, int lineHeight)
{
    layout.setTextOption(breakAnywhere());
    layout.beginLayout();
    int rows = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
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
    lineHeight_ = static_cast<int>(std::ceil(metrics.height()));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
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
    return advance_ > 0 && std::all_of(paragraph.begin(), paragraph.end(), [this](QChar character) {
        return character.unicode() < tableSize && isUniform_[character.unicode()];
    });
}

qsizetype LogTextFormat::charactersPerRow(int width) const
{
    return std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(width / advance_)));
}

int LogTextFormat::laidOutRowCount(QStringView paragraph, int width) const
{
    QTextLayout layout(paragraph.toString(), font_);
    return layOut(layout, width, lineHeight_);
}

int LogTextFormat::rowCount(const QString& text, int width) const
{
    int rows = 0;
    for (QStringView paragraph : QStringView(text).split(u'\n')) {
        if (hasUniformAdvance(paragraph)) {
            const qsizetype perRow = charactersPerRow(width);
            rows += std::max<int>(1, static_cast<int>((paragraph.size() + perRow - 1) / perRow));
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
                painter.drawText(QPointF(topLeft.x(), y + ascent_), paragraph.mid(start, perRow).toString());
                y += lineHeight_;
                start += perRow;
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
