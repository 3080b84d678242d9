#pragma once

#include <QString>

#include <optional>

// The History screen's time texts. The history hands its times over as texts,
// so each function first tries to read a date out of a text and otherwise
// shows the text as it came. GUI thread only.
namespace vexo::ui::HistoryTime {

// A moment in seconds since 1970-01-01 00:00 UTC. Not a clock time point: a
// number in the history may name a date centuries away (1e11 seconds is in
// the year 5138).
using Date = double;

// One moment: the date read from the text in the display form ("Dec 16,
// 2026 at 9:41 AM", local time), else the text unchanged.
QString display(const QString& text);

// A run's span: "<start> · <duration>" when both times read as dates, else
// the texts joined by " → "; one time alone is shown on its own; with
// neither, "unknown time".
QString range(const std::optional<QString>& start, const std::optional<QString>& end);

// Reads, after trimming tabs and Unicode spaces (not line breaks) at both
// ends:
// - a plain decimal number (sign, digits, fraction, exponent) with a finite
//   value: seconds since 1970, or milliseconds when above 1e11;
// - an ISO 8601 date-time with seconds and a zone ("2026-12-15T05:07:24Z",
//   "…+01:00"), without fractional seconds;
// - local time in one of "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss" and
//   "yyyy-MM-dd HH:mm".
// Anything else, and a date the calendar cannot show, is no date.
std::optional<Date> parse(const QString& text);

// "%.0f s" below a minute, "%.0f min" below an hour, else "%.1f h", always
// with a full stop; a negative span (or one that is not a number) counts 0.
QString duration(Date start, Date end);

// The display form of a date in the current local time zone; none when the
// calendar cannot hold it.
std::optional<QString> formatted(Date date);

} // namespace vexo::ui::HistoryTime
