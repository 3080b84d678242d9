/*
 * Turns the formatter's std::string results into QString and puts a dash where a value is missing.
 */
#include "app/ui/kit/text/ByteTexts.h"

#include "core/format/ByteText.h"

#include <QRegularExpression>

namespace vexo::ui {

QString withUnitsKept(const QString& text)
{
    // The lookahead leaves the word itself out of the match, so only the space is replaced.
    // Static, so the pattern is built once.
    static const QRegularExpression numberThenWord(QStringLiteral("(\\d|\\bZero) (?=\\p{L})"));
    QString kept = text;
    kept.replace(numberThenWord, QStringLiteral("\\1\u00A0"));
    return kept;
}

QString missingValueText() { return QStringLiteral("—"); }

QString standardByteText(std::int64_t bytes)
{
    return QString::fromStdString(format::amountText(bytes));
}

QString standardByteText(std::optional<std::int64_t> bytes)
{
    // The dereferenced value matches the plain integer overload exactly, so this does not call
    // itself.
    return bytes ? standardByteText(*bytes) : missingValueText();
}

QString fileByteText(std::optional<std::int64_t> bytes)
{
    if (!bytes || *bytes < 1)
        return missingValueText();
    return QString::fromStdString(format::fileByteText(*bytes));
}

QString itemSizeText(std::int64_t bytes)
{
    return QString::fromStdString(format::itemSizeText(bytes));
}

} // namespace vexo::ui
