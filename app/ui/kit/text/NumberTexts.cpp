/*
 * Writes numbers independently of the locale and fills format texts in one pass from left to
 * right. Inserted numbers go straight to the result and are not scanned again.
 */
#include "app/ui/kit/text/NumberTexts.h"

#include <array>
#include <charconv>

namespace vexo::ui {

// std::to_chars never reads the locale, unlike printf (which follows
// LC_NUMERIC, set from the environment by QApplication) and QLocale.
QString fixedDecimalText(double value, int fractionDigits)
{
    // The largest double has 309 digits before the point, so even with a sign 89 fraction digits
    // fit. If the text does not fit, the conversion reports an error and the result is empty.
    std::array<char, 400> buffer {};
    const auto [end, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, fractionDigits);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString decimalFormatted(const QString& format, std::initializer_list<double> values)
{
    QString result;
    result.reserve(format.size() + 8 * static_cast<qsizetype>(values.size()));
    const double* next = values.begin();
    qsizetype index = 0;
    while (index < format.size()) {
        const QChar character = format.at(index);
        if (character != u'%') {
            result += character;
            ++index;
            continue;
        }
        // Tested before placeholders, so "%%.1f" gives the literal "%.1f" and uses no value.
        if (index + 1 < format.size() && format.at(index + 1) == u'%') {
            result += u'%';
            index += 2;
            continue;
        }
        // "%.Nf" with one digit N.
        const bool isDecimal = index + 3 < format.size() && format.at(index + 1) == u'.'
            && format.at(index + 2).isDigit() && format.at(index + 3) == u'f';
        if (isDecimal && next != values.end()) {
            result += fixedDecimalText(*next++, format.at(index + 2).digitValue());
            index += 4;
            continue;
        }
        // Copies just the percent sign; the characters after it are then scanned as usual.
        result += character;
        ++index;
    }
    return result;
}

} // namespace vexo::ui
