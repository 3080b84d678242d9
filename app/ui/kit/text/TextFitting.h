#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace vexo::ui {

struct FittedLines {
    QStringList lines;
    bool isElided = false;
};

// Breaks text into at most maximumLines lines of width pixels, wrapping at
// word boundaries (inside a word only when it is wider than a line); the last
// line is elided when text is left over. One line never wraps: line breaks
// become spaces and the whole text is elided with elideMode.
FittedLines fitLines(const QString& text, const QFont& font, int width, int maximumLines,
    Qt::TextElideMode elideMode = Qt::ElideRight);

struct ShrunkLine {
    int pixelSize = 0;
    QString text;
    bool isElided = false;
};

// One line of text that first shrinks its font, one pixel at a time, down to
// minimumScale of the font's pixel size, and is elided only when even the
// smallest size does not fit.
ShrunkLine shrinkToFit(const QString& text, const QFont& font, qreal minimumScale, int width);

} // namespace vexo::ui
