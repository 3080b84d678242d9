/*
 * Checks that withVisibleControls turns control characters into readable escapes, so that text
 * from outside cannot start a new line or send terminal codes.
 */
#include "app/model/VisibleControls.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(VisibleControls, ControlCharactersAreWrittenOutAndNothingElseChanges)
{
    // Newline, return and tab get their short escapes, other controls two hex digits, and the line
    // and paragraph separators four. A backslash is not doubled, so a typed \n and a real newline
    // look alike afterwards.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        { QStringLiteral("plain name, “quoted” Küche ✓ \\ back\\slash"),
            QStringLiteral("plain name, “quoted” Küche ✓ \\ back\\slash") },
        { QString(), QString() },
        { QStringLiteral("fake\n[21:00:00] 99 GB freed."), QStringLiteral("fake\\n[21:00:00] 99 GB freed.") },
        { QStringLiteral("a\rb\tc"), QStringLiteral("a\\rb\\tc") },
        { QStringLiteral("\x1b[31mred"), QStringLiteral("\\x1b[31mred") },
        { QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul") },
        { QStringLiteral("del\x7f"), QStringLiteral("del\\x7f") },
        { QStringLiteral("c1 \u0085 \u009b end"), QStringLiteral("c1 \\x85 \\x9b end") },
        { QStringLiteral("line\u2028para\u2029"), QStringLiteral("line\\u2028para\\u2029") },
        // Not controls: a no-break space, the first printable C1 neighbour, an emoji.
        { QStringLiteral("\u00a0\u00a1 😀"), QStringLiteral("\u00a0\u00a1 😀") },
    };
    for (const auto& one : cases)
        EXPECT_EQ(withVisibleControls(one.text), one.shown) << one.text.toStdString();
}

} // namespace
} // namespace vexo
