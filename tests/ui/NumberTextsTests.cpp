/*
 * Checks that numbers turn into the same text everywhere: decimals as C prints them, placeholders
 * filled from left to right, and no decimal comma from the user's locale. The locale case switches
 * settings of the whole process and has to put them back.
 */
#include "app/ui/kit/text/NumberTexts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace vexo::ui {
namespace {

TEST(NumberTextsTest, FixedDecimalsAsCPrintsThem)
{
    // 0.5 and 2.5 are exact halves and go to the even neighbour, 0 and 2. 0.05 is stored slightly
    // above its decimal value, so it gives 0.1. 1e20 is too large for a 64-bit integer.
    const std::tuple<double, int, const char*> cases[] = {
        { 0, 0, "0" },
        { 0.5, 0, "0" },
        { 1.5, 0, "2" },
        { 2.5, 0, "2" },
        { 85.1, 0, "85" },
        { -3.46, 1, "-3.5" },
        { 0.05, 1, "0.1" },
        { 1234567.891, 2, "1234567.89" },
        { 1e20, 0, "100000000000000000000" },
    };
    for (const auto& [value, digits, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(fixedDecimalText(value, digits), QLatin1String(expected));
    }
}

TEST(NumberTextsTest, FormatsFillDecimalPlaceholdersInOrder)
{
    EXPECT_EQ(decimalFormatted(QStringLiteral("%.0f%% used"), { 42.4 }), QStringLiteral("42% used"));
    // 2.005 is stored slightly below its decimal value, hence 2.00 and not 2.01.
    EXPECT_EQ(decimalFormatted(QStringLiteral("load %.2f / %.2f / %.2f"), { 1, 2.005, 3 }),
        QStringLiteral("load 1.00 / 2.00 / 3.00"));
    // Missing values and other sequences stay as written.
    EXPECT_EQ(decimalFormatted(QStringLiteral("%.1f and %.1f"), { 1 }), QStringLiteral("1.0 and %.1f"));
    EXPECT_EQ(decimalFormatted(QStringLiteral("%@ %d %"), { 1 }), QStringLiteral("%@ %d %"));
}

TEST(NumberTextsTest, TheUsersLocaleChangesNothing)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's numeric locale too, where this system has one that uses a comma.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // Where the system lacks this locale the call changes nothing, and only Qt's default is put to
    // the test.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QString text = decimalFormatted(QStringLiteral("%.1f%% CPU"), { 1234.56 });
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("1234.6% CPU"));
}

} // namespace
} // namespace vexo::ui
