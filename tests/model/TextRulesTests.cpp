/*
 * Checks the small rules that turn model values into display text or yes/no answers: version
 * strings, durations, placeholder filling, the disk access notice and whether the Trash may be
 * emptied. Most tests walk a table of inputs and expected results through one function, so a new
 * rule usually means a new row. No state is carried between tests, and no application model object
 * is created; AppModel is used only through its static functions.
 */
#include "app/model/AppModel.h"
#include "app/model/ModelRules.h"
#include "app/model/Texts.h"
#include "app/model/VersionTexts.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

std::optional<QString> text(const char* value)
{
    return QString::fromUtf8(value);
}

TEST(VersionTexts, BuildFromShortVersionAndBuildNumber)
{
    // The two texts differ when the build number is missing. With "2.1" and no build, appVersion
    // fills in build 1 and gives "2.1 (1)", while engineVersion leaves the brackets out and gives
    // "2.1".
    struct Case {
        std::optional<QString> shortVersion;
        std::optional<QString> build;
        QString appVersion;
        QString engineVersion;
    };
    const Case cases[] = {
        { text("2.1"), text("45"), QStringLiteral("2.1 (45)"), QStringLiteral("2.1 (45)") },
        { text("2.1"), std::nullopt, QStringLiteral("2.1 (1)"), QStringLiteral("2.1") },
        { std::nullopt, std::nullopt, QStringLiteral("1.0 (1)"), QStringLiteral("1.0") },
        { std::nullopt, text("7"), QStringLiteral("1.0 (7)"), QStringLiteral("1.0 (7)") },
    };
    for (const Case& c : cases) {
        const VersionTexts texts = versionTexts(c.shortVersion, c.build);
        EXPECT_EQ(texts.appVersion, c.appVersion);
        EXPECT_EQ(texts.engineVersion, c.engineVersion);
    }
    // Only the front is compared, so the build number in the brackets can change without breaking
    // this test.
    EXPECT_TRUE(AppModel::appVersion().startsWith(QStringLiteral("0.1.0 (")));
}

TEST(DurationText, FollowsTheClosingLineForms)
{
    // The rows sit on the rounding edges. 0.96 stays in the one-decimal form and shows as "1.0s",
    // while 1.0 already shows as "1s". 59.6 rounds up to a full minute, yet 3599.6 gives "60m" and
    // not "1h". From an hour on, seconds are dropped: 7322 is 2h 2m 2s and shows as "2h 2m".
    const std::pair<double, const char*> cases[] = {
        { 0.4, "0.4s" },
        { 0.0, "0.0s" },
        { 0.96, "1.0s" },
        { 1.0, "1s" },
        { 59.4, "59s" },
        { 59.6, "1m" },
        { 65, "1m 5s" },
        { 3599.6, "60m" },
        { 3600, "1h" },
        { 3661, "1h 1m" },
        { 7322, "2h 2m" },
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(AppModel::format(seconds), QString::fromUtf8(expected)) << seconds;
}

TEST(Texts, FillPlaceholdersInOrder)
{
    EXPECT_EQ(translated("Finished with %lld problem(s) in %@.", qint64 { 3 }, QStringLiteral("1m 5s")),
        QStringLiteral("Finished with 3 problem(s) in 1m 5s."));
    EXPECT_EQ(translated("%@ is protected.", QStringLiteral("~/Läden")), QStringLiteral("~/Läden is protected."));
    EXPECT_EQ(translated("No placeholders"), QStringLiteral("No placeholders"));
    EXPECT_EQ(translated(QStringLiteral("System caches")), QStringLiteral("System caches"));
}

TEST(ModelRules, AccessNoticeOnlySetsOrClearsItsOwnText)
{
    const QString own = ModelRules::fullDiskAccessNotice();
    const QString other = QStringLiteral("Part of /x could not be read, so the totals are a lower bound.");
    struct Case {
        std::optional<QString> current;
        bool hasAccess;
        std::optional<QString> expected;
    };
    // A foreign notice survives both probe results, so a probe can't wipe a message about
    // unreadable folders.
    const Case cases[] = {
        { std::nullopt, false, own },
        { own, false, own },
        { other, false, other },
        { own, true, std::nullopt },
        { other, true, other },
        { std::nullopt, true, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelRules::accessNoticeAfterProbe(c.current, c.hasAccess), c.expected);
    EXPECT_TRUE(own.startsWith(QStringLiteral("macOS has not granted Full Disk Access")));
}

TEST(ModelRules, TrashCanBeEmptiedWhenIdleWithAccessAndNotKnownEmpty)
{
    struct Case {
        bool isRunning;
        bool hasAccess;
        std::optional<qint64> trashBytes;
        bool expected;
    };
    // An unknown size still allows emptying; only a size known to be 0 blocks it.
    const Case cases[] = {
        { false, true, std::nullopt, true },
        { false, true, 10, true },
        { false, true, 0, false },
        { true, true, 10, false },
        { false, false, 10, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelRules::canEmptyTrash(c.isRunning, c.hasAccess, c.trashBytes), c.expected);

    // A missing status and a status without a Trash size both stay unknown. Turning either into 0
    // would make canEmptyTrash() refuse.
    EXPECT_EQ(ModelRules::trashBytes(std::nullopt), std::nullopt);
    SystemStatus status;
    EXPECT_EQ(ModelRules::trashBytes(status), std::nullopt);
    status.trashSize = 4096;
    EXPECT_EQ(ModelRules::trashBytes(status), 4096);
}

} // namespace
} // namespace vexo
