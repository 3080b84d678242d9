/*
 * Checks that widgets show their texts through the installed translation, that stopping a run logs
 * a warning and raises its flag, and that a reduce-motion setting counts while the environment is
 * silent. The lookup cases build widgets while the fixture's table is alive and read the shown
 * texts back. The stop case takes one run through begin, stop and complete on the fixture's model.
 * The motion case changes an environment variable that the whole process shares, so it saves the
 * value first and writes it back last.
 */
#include "ui/harness/FakeTranslation.h"
#include "ui/harness/UiTest.h"

#include "doubles/MemoryUserDefaults.h"
#include "app/ui/kit/motion/MotionPreference.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/widgets/Card.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/ProminentButton.h"

#include <QPushButton>

namespace vexo::uitest {
namespace {

using namespace ui;

class LookupTest : public UiTest {
protected:
    // A member, so the table is in place before a test body builds its first widget and stays
    // until the body is done.
    FakeTranslation translation { {
        { QStringLiteral("Memory"), QStringLiteral("Speicher") },
        { QStringLiteral("of 16 GB"), QStringLiteral("von 16 GB") },
        { QStringLiteral("40%"), QStringLiteral("vierzig") },
        { QStringLiteral("Disks"), QStringLiteral("Datenträger") },
        { QStringLiteral("Kernel"), QStringLiteral("Kern") },
        { QStringLiteral("Internal"), QStringLiteral("Intern") },
        { QStringLiteral("Nothing has been scanned yet"), QStringLiteral("Noch nichts untersucht") },
        { QStringLiteral("Start with a preview."), QStringLiteral("Beginnen Sie mit einer Vorschau.") },
        { QStringLiteral("Preview cleanup"), QStringLiteral("Vorschau") },
        { QStringLiteral("Try Again"), QStringLiteral("Nochmals") },
    } };
};

TEST_F(LookupTest, TitlesAndCaptionsAreLookedUpButTileValuesAreNot)
{
    MetricTile tile(QStringLiteral("Memory"), QStringLiteral("40%"), QStringLiteral("of 16 GB"),
        QStringLiteral("memorychip"), 0.4, ThemeColor::accent);
    EXPECT_EQ(tile.shownTitle(), QStringLiteral("Speicher"));
    EXPECT_EQ(tile.shownCaption(), QStringLiteral("von 16 GB"));
    // The table does hold an entry for "40%", so a tile that looked up its value would show
    // "vierzig" here.
    EXPECT_EQ(tile.shownValue(), QStringLiteral("40%"));

    Card card(QStringLiteral("Disks"), QStringLiteral("externaldrive.connected.to.line.below"));
    EXPECT_EQ(card.shownTitle(), QStringLiteral("Datenträger"));
}

TEST_F(LookupTest, DetailRowValuesAreLookedUpAndShownUnchangedWithoutAnEntry)
{
    DetailRow known(QStringLiteral("Kernel"), QStringLiteral("Internal"));
    EXPECT_EQ(known.shownLabel(), QStringLiteral("Kern"));
    EXPECT_EQ(known.shownValue(), QStringLiteral("Intern"));

    // The label has an entry and the path has none, so a lookup that finds nothing must hand back
    // the text it was given.
    DetailRow path(QStringLiteral("Kernel"), QStringLiteral("/home/someone/Library"), true);
    EXPECT_EQ(path.shownValue(), QStringLiteral("/home/someone/Library"));
}

TEST_F(LookupTest, PlaceholdersAndBannersLookUpEveryText)
{
    // The action does nothing because only the button's text is read; the button is never clicked.
    EmptyState empty(QStringLiteral("Nothing has been scanned yet"), QStringLiteral("Start with a preview."),
        QStringLiteral("sparkles"), EmptyState::Action { QStringLiteral("Preview cleanup"), [] {} });
    EXPECT_EQ(empty.shownTitle(), QStringLiteral("Noch nichts untersucht"));
    EXPECT_EQ(empty.shownMessage(), QStringLiteral("Beginnen Sie mit einer Vorschau."));
    EXPECT_EQ(empty.actionButton()->text(), QStringLiteral("Vorschau"));

    InlineMessage message(InlineMessage::Kind::error, QStringLiteral("Nothing has been scanned yet"),
        QStringLiteral("Start with a preview."), InlineMessage::Action { QStringLiteral("Try Again"), [] {} });
    EXPECT_EQ(message.shownTitle(), QStringLiteral("Noch nichts untersucht"));
    EXPECT_EQ(message.shownMessage(), QStringLiteral("Beginnen Sie mit einer Vorschau."));
    EXPECT_EQ(message.actionButton()->text(), QStringLiteral("Nochmals"));
}

using StopRunTest = UiTest;

TEST_F(StopRunTest, StoppingLogsTheWarningThenRaisesTheFlag)
{
    AppModel& appModel = model();
    // With no run there is nothing to stop, and no warning may be logged. The empty log also shows
    // that the warning found further down comes from the second call.
    stopCurrentRun(appModel);
    EXPECT_TRUE(appModel.log().empty());

    const auto run = appModel.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    stopCurrentRun(appModel);
    // Only the model was passed to the stop, so this also shows that the run handed out by
    // beginRun shares its flag with the model.
    EXPECT_TRUE(run->flag->isCancelled());
    ASSERT_FALSE(appModel.log().empty());
    // Read from the end of the log, so lines that beginRun may have added before the stop do not
    // matter.
    EXPECT_EQ(appModel.log().back().kind, LogLine::Kind::warning);
    EXPECT_EQ(appModel.log().back().text,
        QStringLiteral("Stopping — the current location is finished first, then the run ends."));
    // The run goes on until it ends by itself.
    EXPECT_TRUE(appModel.isRunning());
    appModel.completeRun(*run, 0, true);
    EXPECT_FALSE(appModel.isRunning());
}

TEST(MotionPreferenceSettingTest, TheSettingCountsWhenTheEnvironmentSaysNothing)
{
    const QByteArray saved = qgetenv(reduceMotionEnvironmentVariable);
    // Cleared first, because a value such as the "1" set below would hide what the stored setting
    // does.
    qunsetenv(reduceMotionEnvironmentVariable);
    MemoryUserDefaults defaults;
    EXPECT_FALSE(reducesMotion(defaults));
    defaults.setValue(QString::fromLatin1(reduceMotionSettingKey), true);
    EXPECT_TRUE(reducesMotion(defaults));
    // Replaces the true stored under the same key, so the text has to be read as false and not
    // converted.
    defaults.setValue(QString::fromLatin1(reduceMotionSettingKey), QStringLiteral("yes")); // not a Boolean
    EXPECT_FALSE(reducesMotion(defaults));
    // The stored "yes" alone has just given false, so the true that follows can only come from the
    // variable.
    qputenv(reduceMotionEnvironmentVariable, "1");
    EXPECT_TRUE(reducesMotion(defaults));
    qputenv(reduceMotionEnvironmentVariable, saved);
}

} // namespace
} // namespace vexo::uitest
