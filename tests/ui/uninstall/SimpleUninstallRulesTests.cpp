#include "app/model/TimePoints.h"
#include "app/ui/home/SimpleUninstallRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexo::ui {
namespace {

namespace Rules = SimpleUninstallRules;

InstalledApp app(
    const std::string& name, std::int64_t bytes, std::optional<std::string> bundleID, bool isSystemOwned = false)
{
    InstalledApp made;
    made.id = bundleID.value_or("/Applications/" + name + ".app");
    made.url = "/Applications/" + name + ".app";
    made.name = name;
    made.bundleID = std::move(bundleID);
    made.byteCount = bytes;
    made.isSystemOwned = isSystemOwned;
    return made;
}

std::vector<std::string> namesOf(const std::vector<InstalledApp>& apps)
{
    std::vector<std::string> names;
    for (const InstalledApp& each : apps)
        names.push_back(each.name);
    return names;
}

TEST(SimpleUninstallRulesTest, TheListLeavesOutSystemAppsAndThisProgramBiggestFirst)
{
    // In the model's order (by name).
    const std::vector<InstalledApp> installed {
        app("Atlas", 5'000, "com.example.atlas"),
        app("Books", 900'000, "com.apple.books", true),
        app("Canvas", 80'000, "com.example.canvas"),
        app("Drafts", 5'000, std::nullopt),
        app("Ember", 5'000, "com.example.ember"),
        app("Vexo Cleaner", 2'000'000, "org.example.vexo"),
    };
    EXPECT_EQ(namesOf(Rules::removableApps(installed, "org.example.vexo")),
        (std::vector<std::string> { "Canvas", "Atlas", "Drafts", "Ember" }));
    // Without an identifier of its own, the program counts as any app
    // without one: those are left out, and it is listed.
    EXPECT_EQ(namesOf(Rules::removableApps(installed, std::nullopt)),
        (std::vector<std::string> { "Vexo Cleaner", "Canvas", "Atlas", "Ember" }));
    EXPECT_TRUE(Rules::removableApps({}, "org.example.vexo").empty());
}

TEST(SimpleUninstallRulesTest, TheDetailIsTheSizeAndWhenItWasLastOpened)
{
    const QDateTime now(QDate(2026, 12, 16), QTime(9, 41));
    InstalledApp opened = app("Canvas", 12'345'678, "com.example.canvas");
    EXPECT_EQ(Rules::detailText(opened, now), QStringLiteral("12.3 MB"));

    opened.lastUsedAt = toTimePoint(now.addDays(-2));
    EXPECT_EQ(Rules::detailText(opened, now), QStringLiteral("12.3 MB · last opened 2 days ago"));
    // Dated ahead of the clock: never "last opened in 3 hours".
    opened.lastUsedAt = toTimePoint(now.addSecs(3 * 3600));
    EXPECT_EQ(Rules::detailText(opened, now), QStringLiteral("12.3 MB · last opened today"));

    InstalledApp empty = app("Empty", 0, std::nullopt);
    EXPECT_EQ(Rules::detailText(empty, now), QStringLiteral("Zero KB"));
    empty.byteCount = -1;
    EXPECT_EQ(Rules::detailText(empty, now), QStringLiteral("Zero KB"));
}

TEST(SimpleUninstallRulesTest, TheConfirmationNamesTheAppAndARunningCopy)
{
    EXPECT_EQ(Rules::confirmTitle(QStringLiteral("Canvas")), QStringLiteral("Remove “Canvas”?"));
    EXPECT_EQ(Rules::confirmTitle(std::nullopt), QString());

    const QString moved = QStringLiteral("Canvas and its caches and settings will be moved to the Trash. If you change "
                                         "your mind, you can put it back from the Trash.");
    EXPECT_EQ(Rules::confirmMessage(QStringLiteral("Canvas"), false), moved);
    EXPECT_EQ(Rules::confirmMessage(QStringLiteral("Canvas"), true),
        moved + QStringLiteral("\n\nIt is open right now, so it will be closed first."));
    // Flatpak takes the application itself, which no Trash can give back.
    EXPECT_EQ(Rules::confirmMessage(QStringLiteral("Notes"), true, true),
        QStringLiteral("Notes will be uninstalled with Flatpak, and its caches and settings will be moved to the "
                       "Trash. The application itself cannot be put back from the Trash.\n\nIt is open right now, so "
                       "it will be closed first."));
    EXPECT_EQ(Rules::removedTitle(QStringLiteral("Notes")), QStringLiteral("Notes is in the Trash"));
    EXPECT_EQ(Rules::removedTitle(QStringLiteral("Notes"), true), QStringLiteral("Notes was uninstalled"));
    EXPECT_EQ(Rules::removedHint(false), QStringLiteral("To bring it back, open the Trash and choose Restore."));
}

EngineRemovalOutcome outcome(const std::string& path, std::optional<std::string> error = std::nullopt)
{
    EngineRemovalOutcome made;
    made.url = path;
    made.byteCount = 100;
    made.fileCount = 1;
    made.error = std::move(error);
    return made;
}

EngineCleanReport reportOf(std::vector<EngineRemovalOutcome> outcomes)
{
    EngineCleanReport report;
    report.outcomes = std::move(outcomes);
    return report;
}

struct ResultCase {
    const char* description;
    std::optional<EngineCleanReport> report;
    std::optional<QString> notice;
    UninstallStep step;
};

TEST(SimpleUninstallRulesTest, TheResultFollowsTheReportThenTheNotice)
{
    const QString name = QStringLiteral("Canvas");
    const QString fallback
        = QStringLiteral("Canvas could not be removed. It may belong to the system or need an administrator.");
    const QString partly = QStringLiteral(
        "Canvas was moved to the Trash, but some of its files could not be. You can see them under Details.");
    const QString notice = QStringLiteral("1 item(s) could not be removed. Each one is listed with its reason.");
    const QString partlyUninstalled = QStringLiteral("Canvas was uninstalled, but some of its files could not be "
                                                     "moved to the Trash. You can see them under Details.");
    EngineRemovalOutcome byFlatpak = outcome("/flatpak/app/org.example.Canvas");
    byFlatpak.wasUninstalled = true;
    const ResultCase cases[] = {
        { "uninstalled", reportOf({ byFlatpak, outcome("/b") }), std::nullopt, UninstallStep::removed(name, true) },
        { "uninstalled, data failed", reportOf({ byFlatpak, outcome("/b", "in use") }), notice,
            UninstallStep::failed(partlyUninstalled) },
        { "all moved", reportOf({ outcome("/a"), outcome("/b") }), std::nullopt, UninstallStep::removed(name) },
        { "all moved, notice ignored", reportOf({ outcome("/a") }), notice, UninstallStep::removed(name) },
        { "partly moved", reportOf({ outcome("/a"), outcome("/b", "in use") }), notice, UninstallStep::failed(partly) },
        { "nothing moved, notice", reportOf({ outcome("/a", "in use") }), notice, UninstallStep::failed(notice) },
        { "nothing moved, no notice", reportOf({ outcome("/a", "in use") }), std::nullopt,
            UninstallStep::failed(fallback) },
        { "empty report", reportOf({}), std::nullopt, UninstallStep::failed(fallback) },
        { "no report, notice", std::nullopt, QStringLiteral("Nothing is selected yet. Tick the items to remove first."),
            UninstallStep::failed(QStringLiteral("Nothing is selected yet. Tick the items to remove first.")) },
        { "no report, no notice", std::nullopt, std::nullopt, UninstallStep::failed(fallback) },
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.description);
        const UninstallStep step = Rules::resultStep(name, c.report, c.notice);
        EXPECT_EQ(step.kind, c.step.kind);
        EXPECT_EQ(step.text.toStdString(), c.step.text.toStdString());
        EXPECT_EQ(step.wasUninstalled, c.step.wasUninstalled);
    }
    EXPECT_EQ(Rules::notClosedStep(name),
        UninstallStep::failed(QStringLiteral("Canvas did not close. Quit it yourself, then try again.")));
}

} // namespace
} // namespace vexo::ui
