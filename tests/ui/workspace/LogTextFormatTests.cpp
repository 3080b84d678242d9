#include "app/ui/kit/style/Theme.h"
#include "app/ui/workspace/LogTextFormat.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vexo::uitest {
namespace {

using ui::LogTextFormat;

std::vector<std::string> rows(const QString& paragraph, qsizetype perRow)
{
    std::vector<std::string> result;
    qsizetype start = 0;
    do {
        const LogTextFormat::RowSpan span = LogTextFormat::rowSpan(paragraph, start, perRow);
        result.push_back(paragraph.mid(start, span.end - start).toStdString());
        start = span.next;
    } while (start < paragraph.size());
    return result;
}

TEST(LogTextFormatTest, RowsBreakBetweenWordsAndOnlyInsideAWordLongerThanARow)
{
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "short", { "short" } },
        { "Removed the cache", { "Removed", "the cache" } },
        { "0123456789 next", { "0123456789", "next" } },
        { "exactly ten", { "exactly", "ten" } },
        { "ab   cdefghi", { "ab", "cdefghi" } },
        { "abcdefghijklmno", { "abcdefghij", "klmno" } },
        { "ab cdefghijklmnop", { "ab", "cdefghijkl", "mnop" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(QString::fromUtf8(c.text), 10), c.expected) << c.text;
}

TEST(LogTextFormatTest, RowsAreCountedTheSameWay)
{
    const LogTextFormat format(ui::systemFont(10, QFont::Normal, ui::FontDesign::monospaced));
    // Ten characters a row.
    const int width = static_cast<int>(std::ceil(10 * QFontMetricsF(format.font()).horizontalAdvance(QLatin1Char('M'))));
    EXPECT_EQ(format.rowCount(QStringLiteral("Removed the cache"), width), 2);
    EXPECT_EQ(format.rowCount(QStringLiteral("/a/very/long/path/x"), width), 2);
    EXPECT_EQ(format.rowCount(QStringLiteral("one\ntwo words here"), width), 3);
}

} // namespace
} // namespace vexo::uitest
