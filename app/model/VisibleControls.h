#pragma once

#include <QString>

namespace vexo {

// The text with every control character written out instead of acted on, so
// that a file name can never start a new log line or rewrite the one it is in:
// line feed, carriage return and tab as \n, \r and \t, the other C0 and C1
// controls and DEL as \xHH (two lower-case hex digits, "\x1b"), and the Unicode
// line and paragraph separators as \u2028 and \u2029. Everything else, a
// backslash included, stays as it is. Pure; any thread.
QString withVisibleControls(QString text);

} // namespace vexo
