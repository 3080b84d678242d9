#include "qtsupport/OtherSystemWords.h"

#include <QRegularExpression>

namespace vexo::test {

QString otherSystemWord(const QString& text)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(Mac|macOS|Finder|Touch ID|System Settings|Time Machine)\\b"));
    return words.match(text).captured(1);
}

} // namespace vexo::test
