#pragma once

#include "core/report/CleanReport.h"

#include <QString>

// What a screen reader says for each row of a Clean section card: the whole
// row in the order it reads on screen, with what only a colour or a symbol
// shows said in words.
namespace vexo::ui {

// The state dot in words, as the state menu names it: "Planned", "Cleaned",
// "Needs review", "Skipped", "Information".
QString itemStateText(CleanItemState state);

// An item: the label, the count, the date, the size, the state, the note and
// the path, those present, joined by ", ".
QString itemRowText(const CleanItem& item);

// A note: its text, after "Warning" for a warning (drawn with the warning
// symbol).
QString noteRowText(const CleanNote& note);

} // namespace vexo::ui
