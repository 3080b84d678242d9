#pragma once

#include "app/model/LogLine.h"
#include "app/ui/kit/style/Theme.h"

#include <QFont>
#include <QString>

namespace vexo::ui {

// A line stays in the console when the filter is empty or its raw text (not
// its translation, not its time) contains the filter, ignoring letter case.
// The filter is taken as typed: a single space keeps the lines with a space.
bool lineMatchesFilter(const QString& text, const QString& filter);

struct LogLineLook {
    ThemeColor color;
    QFont::Weight weight;
};

// Commands in the accent colour and notices in the primary one, both medium;
// output primary, successes green, warnings orange, errors red.
LogLineLook logLineLook(LogLine::Kind kind);

// What a screen reader says for a line: its text, after "Warning" or "Error"
// for the lines only their colour marks as such.
QString lineSpokenText(LogLine::Kind kind, const QString& text);

} // namespace vexo::ui
