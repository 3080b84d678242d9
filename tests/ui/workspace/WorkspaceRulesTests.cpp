#include "app/ui/workspace/ConsoleRules.h"
#include "app/ui/workspace/Screen.h"
#include "app/ui/workspace/StatusBarRules.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui;

TEST(ScreenTest, RawValuesMatchExactlyAndRoundTrip)
{
    EXPECT_EQ(fromRaw(QStringLiteral("dashboard")), Screen::dashboard);
    EXPECT_EQ(fromRaw(QStringLiteral("Dashboard")), std::nullopt);
    EXPECT_EQ(fromRaw(QString()), std::nullopt);
    EXPECT_EQ(fromRaw(QStringLiteral(" dashboard")), std::nullopt);
    EXPECT_EQ(fromRaw(QStringLiteral("overview")), std::nullopt);
    const QStringList raws { QStringLiteral("dashboard"), QStringLiteral("clean"), QStringLiteral("analyze"),
        QStringLiteral("uninstall"), QStringLiteral("history") };
    for (std::size_t i = 0; i < allScreens.size(); ++i) {
        EXPECT_EQ(rawValue(allScreens[i]), raws[static_cast<qsizetype>(i)]);
        EXPECT_EQ(fromRaw(raws[static_cast<qsizetype>(i)]), allScreens[i]);
    }
}

RunSummary run(qint32 status, bool wasCancelled, qint64 milliseconds, const QString& title = QStringLiteral("Cleanup"))
{
    const QDateTime start(QDate(2026, 12, 16), QTime(9, 41, 0));
    return { {}, title, {}, status, start, start.addMSecs(milliseconds), wasCancelled };
}

TEST(StatusBarRulesTest, IdleLookAndTextByLastRun)
{
    struct Row {
        std::optional<RunSummary> lastRun;
        const char* symbol;
        ThemeColor color;
        const char* text;
    };
    const Row rows[] = {
        { std::nullopt, "circle", ThemeColor::secondary, "Ready" },
        { run(0, false, 2000), "checkmark.circle", ThemeColor::green, "Finished: Cleanup · 2s" },
        { run(1, false, 65000), "circle", ThemeColor::orange, "Failed: Cleanup · 1m 5s" },
        // Stopped runs count as cancelled whatever their status.
        { run(1, true, 3000), "circle", ThemeColor::orange, "Cancelled: Cleanup · 3s" },
        { run(0, true, 3000), "circle", ThemeColor::orange, "Cancelled: Cleanup · 3s" },
        { run(0, false, 500), "checkmark.circle", ThemeColor::green, "Finished: Cleanup · 0.5s" },
        { run(0, false, 500, QStringLiteral("Removing Example")), "checkmark.circle", ThemeColor::green,
            "Finished: Removing Example · 0.5s" },
    };
    for (const Row& row : rows) {
        const IdleLook look = idleLook(row.lastRun);
        EXPECT_EQ(look.symbol, QString::fromUtf8(row.symbol)) << row.text;
        EXPECT_EQ(look.color, row.color) << row.text;
        EXPECT_EQ(idleText(row.lastRun), QString::fromUtf8(row.text));
    }
}

TEST(StatusBarRulesTest, RunningStateNeedsARunningTitle)
{
    EXPECT_TRUE(showsRunningState(true, QStringLiteral("Cleanup")));
    EXPECT_FALSE(showsRunningState(true, std::nullopt));
    EXPECT_FALSE(showsRunningState(false, QStringLiteral("Cleanup")));
    EXPECT_EQ(consoleSwitchTitle(true), QStringLiteral("Hide output"));
    EXPECT_EQ(consoleSwitchTitle(false), QStringLiteral("Show output"));
}

TEST(ConsoleRulesTest, FilterIgnoresCaseButNotAccentsOrSpaces)
{
    struct Row {
        const char* text;
        const char* filter;
        bool matches;
    };
    const Row rows[] = {
        { "Removed error.log", "ERROR", true },
        { "An Error occurred", "error", true },
        { "All fine", "ERROR", false },
        { "All fine", "", true },
        { "", "", true },
        { "", "a", false },
        { "two words", " ", true },
        { "oneword", " ", false },
        // The filter is not trimmed.
        { "error", " error", false },
        { "Caché", "CACHÉ", true },
        { "Caché", "cache", false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(lineMatchesFilter(QString::fromUtf8(row.text), QString::fromUtf8(row.filter)), row.matches)
            << row.text << " / " << row.filter;
}

TEST(ConsoleRulesTest, AScreenReaderHearsWhatOnlyALinesColourSays)
{
    const std::pair<LogLine::Kind, const char*> rows[] = {
        { LogLine::Kind::warning, "Warning, Skipped /srv: in use" },
        { LogLine::Kind::error, "Error, Skipped /srv: in use" },
        { LogLine::Kind::command, "Skipped /srv: in use" },
        { LogLine::Kind::output, "Skipped /srv: in use" },
        { LogLine::Kind::success, "Skipped /srv: in use" },
        { LogLine::Kind::notice, "Skipped /srv: in use" },
    };
    for (const auto& [kind, spoken] : rows)
        EXPECT_EQ(lineSpokenText(kind, QStringLiteral("Skipped /srv: in use")).toStdString(), spoken);
}

} // namespace
} // namespace vexo::uitest
