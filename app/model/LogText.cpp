/*
 * Builds one text from the log's lines in a single pass.
 */
#include "app/model/LogText.h"

#include "app/model/LogDates.h"

namespace vexo {

QString logTextOf(const std::deque<LogLine>& lines)
{
    QString text;
    for (const LogLine& line : lines) {
        // Compared by address, so a later line with equal contents still gets its separator.
        if (&line != &lines.front())
            text += u'\n';
        text += u'[' + LogDates::timestamp(line.date) + QStringLiteral("] ") + line.text;
    }
    return text;
}

} // namespace vexo
