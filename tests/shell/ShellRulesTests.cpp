/*
 * Checks the shell's pure rules as plain functions from values to values, with no window or model.
 * They cover the toggle titles, when an update check is allowed, and the texts and colours of the
 * About panel.
 */
#include "app/shell/ShellRules.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(ShellRules, TitlesFollowTheFace)
{
    EXPECT_EQ(ShellRules::detailsToggleTitle(false), QStringLiteral("Show Details…"));
    EXPECT_EQ(ShellRules::detailsToggleTitle(true), QStringLiteral("Back to Home"));
    EXPECT_EQ(ShellRules::consoleToggleTitle(false), QStringLiteral("Show operation log"));
    EXPECT_EQ(ShellRules::consoleToggleTitle(true), QStringLiteral("Hide operation log"));
}

TEST(ShellRules, CheckForUpdatesNeedsNoRunAndAnUpdaterThatCanCheck)
{
    struct Case {
        bool isRunning;
        bool canCheck;
        bool enabled;
    };
    // The four rows are the full truth table. Checking is allowed just for no run together with an
    // updater that can check.
    const Case cases[]
        = { { false, true, true }, { true, true, false }, { false, false, false }, { true, false, false } };
    for (const Case& c : cases)
        EXPECT_EQ(ShellRules::isCheckForUpdatesEnabled(c.isRunning, c.canCheck), c.enabled)
            << c.isRunning << c.canCheck;
}

TEST(ShellRules, AboutTexts)
{
    EXPECT_EQ(ShellRules::aboutVersionText(QStringLiteral("0.1.0 (1)")), QStringLiteral("Version 0.1.0 (1)"));

    const QString credits
        = ShellRules::aboutCreditsHtml(QUrl(QStringLiteral("https://vexo-cleaner.example")), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(credits,
        QStringLiteral("<p align=\"center\" style=\"white-space:pre\"><span style=\"color:#808080\">Official website  "
                       "</span><a href=\"https://vexo-cleaner.example\">vexo-cleaner.example</a></p>"));

    // Whatever the address holds stays text.
    const QString escaped = ShellRules::aboutCreditsHtml(
        QUrl(QStringLiteral("https://shop.example:8443/a?x=1&y=<b>#\"top\"")), QColor(Qt::black));
    // The link text is the host alone, without port, path or query. The target keeps the query,
    // where & becomes &amp; and <b> becomes %3Cb%3E, so neither can end the attribute or start a
    // tag.
    EXPECT_TRUE(escaped.contains(QStringLiteral(">shop.example</a>")));
    EXPECT_TRUE(escaped.contains(QStringLiteral("x=1&amp;y=%3Cb%3E")));
    EXPECT_FALSE(escaped.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(escaped.contains(QStringLiteral("\"top\"")));

    // Black at alpha 128 over white leaves 255 - 128 = 127 in each channel, which is 7f. An opaque
    // colour comes back unchanged.
    EXPECT_EQ(ShellRules::laidOver(QColor(0, 0, 0, 128), QColor(255, 255, 255)).name(), QStringLiteral("#7f7f7f"));
    EXPECT_EQ(ShellRules::laidOver(QColor(10, 20, 30), QColor(255, 255, 255)), QColor(10, 20, 30));
}

} // namespace
} // namespace vexo
