/*
 * Exercises the points where the interface kit meets its surroundings: the reduced-motion choice,
 * the clocks and timelines behind animations, the confirmation box and the file panels. The dialog
 * tests share one pattern: a call returns at once, the dialog is found or driven by hand, and a
 * callback writes the answer into a local variable that the test then reads. Those locals are
 * captured by reference, so they must outlive the dialogs that report to them.
 */
#include "ui/harness/UiTest.h"

#include "app/ui/kit/motion/AnimationClock.h"
#include "app/ui/kit/motion/MotionPreference.h"
#include "app/ui/kit/services/FileDialogs.h"
#include "app/ui/kit/widgets/Confirmation.h"

#include <QDateTime>
#include <QFileDialog>
#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

TEST(MotionPreferenceTest, TheEnvironmentOverridesTheStoredSetting)
{
    // Each row holds the environment's text, the stored setting and the expected result. Case and
    // surrounding spaces don't matter, so " TRUE " counts as on. A word that is not understood,
    // such as "maybe", leaves the decision to the setting, and with no setting motion is not
    // reduced.
    const std::tuple<const char*, std::optional<bool>, bool> cases[] = {
        { "", std::nullopt, false },
        { "", true, true },
        { "", false, false },
        { "1", false, true },
        { " TRUE ", std::nullopt, true },
        { "yes", false, true },
        { "on", false, true },
        { "0", true, false },
        { "false", true, false },
        { "off", true, false },
        { "maybe", true, true },
        { "maybe", std::nullopt, false },
    };
    for (const auto& [environment, setting, expected] : cases) {
        SCOPED_TRACE(environment);
        EXPECT_EQ(reducesMotion(QByteArray(environment), setting), expected);
    }
}

TEST(AnimationClockTest, CountsSecondsFromTheStartOf2001)
{
    // Unix time less the offset of 2001 gives the clock's own count: 978307200 Unix seconds, the
    // first moment of 2001 in UTC, becomes 0. Whole seconds are read here, so the tolerance below
    // also absorbs the dropped fraction.
    const double expected
        = static_cast<double>(QDateTime::currentSecsSinceEpoch()) - AnimationClock::referenceDateInUnixSeconds;
    EXPECT_NEAR(SystemAnimationClock().now(), expected, 5);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(AnimationClock::referenceDateInUnixSeconds), Qt::UTC),
        QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));

    FrozenAnimationClock frozen(frozenAnimationTime);
    EXPECT_EQ(frozen.now(), frozenAnimationTime);
    frozen.set(12.5);
    EXPECT_EQ(frozen.now(), 12.5);
}

TEST_F(UiTest, ATimelineTicksOnlyWhileShownMovingAndRunning)
{
    QWidget moving;
    // The second argument says whether motion is reduced. Passing false leaves visibility, window
    // state and pausing as the only things that can stop the ticking.
    AnimationTimeline timeline(&moving, false);
    EXPECT_FALSE(timeline.isTicking());
    moving.show();
    EXPECT_TRUE(timeline.isTicking());
    timeline.setPaused(true);
    EXPECT_FALSE(timeline.isTicking());
    // Resumed before minimising, so that the pause can't be what keeps the timeline still in the
    // next check.
    timeline.setPaused(false);
    // Minimised, nothing is seen, so nothing ticks.
    moving.showMinimized();
    EXPECT_FALSE(timeline.isTicking());
    moving.showNormal();
    EXPECT_TRUE(timeline.isTicking());
    moving.hide();
    EXPECT_FALSE(timeline.isTicking());

    // A widget inside a window follows the window's state too.
    QWidget window;
    auto* inner = new QWidget(&window);
    AnimationTimeline innerTimeline(inner, false);
    window.show();
    EXPECT_TRUE(innerTimeline.isTicking());
    // Only the window changes state here; the inner widget is neither hidden nor minimised itself,
    // so its timeline has to watch the window it sits in.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(innerTimeline.isTicking());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(innerTimeline.isTicking());

    QWidget still;
    // This widget is shown and its timeline never paused, so only the reduced-motion flag can hold
    // it still. The check needs the harness's services to report reduced motion.
    AnimationTimeline reduced(&still, services().reducesMotion());
    still.show();
    EXPECT_FALSE(reduced.isTicking());
}

TEST_F(UiTest, AConfirmationDoesNotBlockAndReportsTheAnswer)
{
    QWidget window;
    window.show();
    int confirmed = 0;
    int cancelled = 0;
    // The last string is the stem of the buttons' object names, and the flag before it marks the
    // action as destructive, which decides the default button.
    const ConfirmationRequest request { QStringLiteral("Empty the Trash?"), QStringLiteral("You cannot undo this."),
        QStringLiteral("Empty Trash"), QStringLiteral("Cancel"), true, QStringLiteral("home.trashConfirmation") };

    // The QPointer becomes null once the alert is deleted, which lets the test see that an
    // answered box goes away by itself.
    QPointer<ui::Alert> box = askConfirmation(&window, request, [&] { ++confirmed; }, [&] { ++cancelled; });
    // Returned at once, shown and waiting.
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    auto* cancel = box->findChild<QPushButton*>(QStringLiteral("home.trashConfirmation.cancelButton"));
    auto* confirm = box->findChild<QPushButton*>(QStringLiteral("home.trashConfirmation.confirmButton"));
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(box->defaultButton(), cancel); // destructive: cancel is the default
    EXPECT_EQ(confirm->text(), QStringLiteral("Empty Trash"));
    confirm->click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    // Deletion may wait for the event loop, so the test keeps it running for up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isNull(); }, 1000));

    // The counters carry on from the first box: Escape must leave confirmed at 1 and raise
    // cancelled from 0 to 1.
    box = askConfirmation(&window, request, [&] { ++confirmed; }, [&] { ++cancelled; });
    QTest::keyClick(box.data(), Qt::Key_Escape);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(UiTest, TheFolderPanelOpensWithoutBlockingAndReportsTheChoice)
{
    QWidget window;
    window.show();
    SystemFileDialogs dialogs;
    QString chosen;
    dialogs.chooseFolder(&window, { QStringLiteral("Choose a folder"), QDir::tempPath() },
        [&chosen](const QString& path) { chosen = path; });
    auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("fileDialogs.folderDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    dialog->reject();
    // Still empty after a rejection, so a path found in it further down can only come from the
    // save panel.
    EXPECT_TRUE(chosen.isEmpty());

    dialogs.chooseSaveLocation(&window,
        { QStringLiteral("Save the report"), QStringLiteral("vexo-cleaner-report.json"), QDir::tempPath(),
            { QStringLiteral("JSON (*.json)") } },
        [&chosen](const QString& path) { chosen = path; });
    auto* save = window.findChild<QFileDialog*>(QStringLiteral("fileDialogs.saveDialog"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    // The call goes through the base class for access only; accept() is virtual, so QFileDialog's
    // own version still runs.
    static_cast<QDialog*>(save)->accept(); // QFileDialog hides the public slot
    EXPECT_EQ(chosen, QDir(QDir::tempPath()).filePath(QStringLiteral("vexo-cleaner-report.json")));
}

TEST_F(UiTest, TheFakePanelAnswersLaterAndRecordsTheRequest)
{
    QWidget window;
    // Set before the request, because the fake panel answers with whatever it holds here.
    fileDialogs->nextAnswer = QStringLiteral("/tmp/chosen");
    QString chosen;
    services().fileDialogs().chooseFolder(&window, { QStringLiteral("Choose"), QString() },
        [&chosen](const QString& path) { chosen = path; });
    // Nothing may arrive during the call itself. The answer comes once the event loop runs, as it
    // would with a panel that a person has to answer.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&chosen] { return !chosen.isEmpty(); }, 1000));
    EXPECT_EQ(chosen, QStringLiteral("/tmp/chosen"));
    ASSERT_EQ(fileDialogs->folderRequests.size(), 1U);
    EXPECT_EQ(fileDialogs->folderRequests[0].title, QStringLiteral("Choose"));
}

} // namespace
} // namespace vexo::uitest
