#pragma once

#include <QFont>
#include <QString>

#include <bitset>

class QPainter;
class QPointF;

namespace vexo::ui {

// How the console breaks a log line's text into rows at a width and draws
// them: between words, breaking only a word longer than a row, each line
// break of the text starting a new row. Text whose every character takes the font's one
// advance (the common case in a monospaced font) is measured by counting
// characters, so measuring a full log costs no text shaping; any other text
// is laid out by Qt with the same breaking.
class LogTextFormat {
public:
    explicit LogTextFormat(const QFont& font);

    const QFont& font() const { return font_; }
    int lineHeight() const { return lineHeight_; }

    // Rows the text takes at this width; at least one.
    int rowCount(const QString& text, int width) const;
    // Draws the rows from topLeft down, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft, const QString& text, int width) const;

    // In a paragraph of one-advance characters, the row that starts at
    // `start` holds the characters up to `end`; the next row starts at `next`
    // (past the spaces where it broke).
    struct RowSpan {
        qsizetype end;
        qsizetype next;
    };
    static RowSpan rowSpan(QStringView paragraph, qsizetype start, qsizetype perRow);

private:
    bool hasUniformAdvance(QStringView paragraph) const;
    qsizetype charactersPerRow(int width) const;
    int laidOutRowCount(QStringView paragraph, int width) const;

    QFont font_;
    qreal advance_;
    int lineHeight_;
    int ascent_;
    // Characters below U+0180 that take exactly advance_ in the font itself.
    static constexpr std::size_t tableSize = 0x180;
    std::bitset<tableSize> isUniform_;
};

} // namespace vexo::ui
