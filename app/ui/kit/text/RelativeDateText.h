#pragma once

#include <QDateTime>
#include <QString>

namespace vexo::ui {

// `date` told relative to `now` in full words, in the largest calendar unit
// that fits at least once: years, months, weeks, days, hours, minutes, then
// seconds ("2 days ago", "in 3 hours", "1 year ago"). Whole units only,
// counted in the local calendar from `now` towards `date` (a month from
// 31 January is 28 or 29 February); less than a second reads "in 0 seconds".
// Each form is one looked-up text ("%lld days ago", "in %lld hour", ...).
QString relativeDateText(const QDateTime& date, const QDateTime& now);

// A moment that can only have passed (when an application was last opened):
// as relativeDateText, except that a date less than a second before `now`
// or after it (a clock set back, a file dated ahead) reads "today", never
// as a time to come.
QString pastDateText(const QDateTime& date, const QDateTime& now);

} // namespace vexo::ui
