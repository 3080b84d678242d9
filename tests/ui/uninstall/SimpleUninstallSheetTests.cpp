/*
 * Drives the sheet that removes an app through its steps: loading, choosing, removing, then
 * removed or failed. A typical test opens the sheet on a fixture with a fake engine, presses a
 * row's Remove button, answers the confirmation and spins the event loop until the removal ends.
 * It then checks the step, the face on show, the model's state and the fixture's files, so a
 * message that disagrees with the disk is caught. An engine call that is to be seen half done must
 * be held before the action that starts it, and released before waiting for the end.
 */
#include "ui/harness/ScreenReaderEvents.h"
#include "ui/overview/QStringPrinting.h"
#include "ui/uninstall/SheetFixture.h"

#include "app/ui/home/PhaseRules.h"
#include "app/ui/kit/motion/Motion.h"

#include "doubles/FakeAppIcons.h"
#include "app/ui/home/UninstallAppList.h"
#include "app/ui/home/UninstallAppRow.h"
#include "app/ui/home/UninstallFaces.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "qtsupport/EventLoop.h"
#include "support/FileFixtures.h"

#include <QImage>
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using ui::SimpleUninstallSheet;
using ui::UninstallStep;
using Kind = UninstallStep::Kind;

TEST_F(SheetTest, ListsTheAppsBiggestFirstWithoutSystemAppsOrThisProgram)
{
    auto& engine = *fixture.engine;
    // Discovery is held before the sheet opens, so the loading face stays up until releaseAll()
    // and can be checked and drawn without a race.
    engine.hold(EngineCall::discovery);
    SimpleUninstallSheet& shown = openSheet(false);
    EXPECT_EQ(shown.size(), QSize(620, 540));
    EXPECT_TRUE(shown.isModal());
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::discovery).size() == 1; }));
    EXPECT_EQ(currentFace()->objectName(), QStringLiteral("uninstallSheet.loadingFace"));
    // The large spinner.
    EXPECT_EQ(currentFace()->findChild<ui::ActivitySpinner*>()->sizeHint().width(), ui::ActivitySpinner::largeSize);
    saveScreenshots(shown, QStringLiteral("uninstall-loading"));
    engine.releaseAll();
    ASSERT_TRUE(test::spinUntil([&] { return !shown.list()->rows().isEmpty(); }));

    EXPECT_EQ(currentFace(), shown.list());
    // Atlas and Cobalt are the same size and keep the model's (name) order.
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "Big", "Atlas", "Cobalt" }));
    const ui::UninstallAppRow* big = shown.list()->rows().front();
    EXPECT_EQ(big->detail(),
        ui::standardByteText(shown.apps().front().byteCount) + QStringLiteral(" · last opened 2 days ago"));
    EXPECT_TRUE(shown.list()->rows().back()->detail().endsWith(QStringLiteral(" · last opened 4 months ago")));
    EXPECT_EQ(big->removeButton()->text(), QStringLiteral("Remove"));
    // The pill runs from orange to pink, left to right (deepened so its
    // white title reads).
    const QImage pill = big->removeButton()->grab().toImage();
    // The samples lie six pixels in from either end at mid-height, away from the title. Only the
    // order of the channels is compared, which lets the exact colours change: orange has red over
    // green over blue, and towards pink the green falls while the blue rises.
    const QColor start = pill.pixelColor(6, pill.height() / 2);
    const QColor end = pill.pixelColor(pill.width() - 6, pill.height() / 2);
    EXPECT_GT(start.red(), start.green());
    EXPECT_GT(start.green(), start.blue());
    EXPECT_GT(start.green(), end.green());
    EXPECT_GT(end.blue(), start.blue());
    // The icon service was asked for the rows it drew.
    saveScreenshots(shown, QStringLiteral("uninstall-choosing"));
    EXPECT_TRUE(fixture.appIcons->asked.contains(QString::fromStdString(bigBundle())));

    // A second sheet shows the model's list without discovering again.
    openSheet();
    // The count is for both sheets together: one start belongs to the first sheet, so a second
    // discovery would make it two.
    EXPECT_EQ(engine.started(EngineCall::discovery), 1);
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "Big", "Atlas", "Cobalt" }));
}

TEST_F(SheetTest, WithNothingToRemoveItSaysSoAndNotTheModelsDiscoveryMessage)
{
    fs::remove_all(fixture.tempDir().path() / "root/Applications");
    fs::remove_all(fixture.tempDir().path() / "home/Applications");
    SimpleUninstallSheet& shown = openSheet(false);
    // The finished call is awaited first because a false isLoadingApps() looks the same before a
    // load as after it. The second wait gives the model time to take in the result.
    ASSERT_TRUE(test::spinUntil([&] { return fixture.engine->finished(EngineCall::discovery) == 1; }));
    ASSERT_TRUE(test::spinUntil([&] { return !model().isLoadingApps(); }));
    // Only the system's own Clock is left, and it is not offered.
    EXPECT_EQ(model().installedApps().size(), 1U);
    EXPECT_EQ(currentFace()->objectName(), QStringLiteral("uninstallSheet.emptyFace"));
    saveScreenshots(shown, QStringLiteral("uninstall-empty"));
}

TEST_F(SheetTest, ARemovalMovesTheAppToTheTrashAndSaysWhereItWent)
{
    SimpleUninstallSheet& shown = openSheet();
    ui::Alert* confirmation = pressRemove("Big");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->title(), QStringLiteral("Remove “Big”?"));
    EXPECT_EQ(confirmation->message(),
        QStringLiteral("Big and its caches and settings will be moved to the Trash. If you change your mind, you "
                       "can put it back from the Trash."));
    saveScreenshots(*confirmation, QStringLiteral("uninstall-confirmation"));

    auto& engine = *fixture.engine;
    // Held after the sheet is open but before the answer, so the removal stops inside the engine
    // and the removing face can be looked at.
    engine.hold(EngineCall::removal);
    answer(confirmation, true);
    EXPECT_EQ(shown.step(), UninstallStep::removing(QStringLiteral("Big")));
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));
    const auto* removing = shown.findChild<ui::UninstallRemovingFace*>();
    EXPECT_EQ(currentFace(), removing);
    EXPECT_EQ(removing->title(), QStringLiteral("Removing Big…"));
    EXPECT_EQ(removing->findChild<ui::ActivitySpinner*>()->sizeHint().width(), ui::ActivitySpinner::largeSize);
    EXPECT_FALSE(shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.doneButton"))->isEnabled());
    saveScreenshots(shown, QStringLiteral("uninstall-removing"));
    engine.releaseAll();
    ASSERT_TRUE(finishesRemoving());

    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Big")));
    const auto* removed = shown.findChild<ui::UninstallRemovedFace*>();
    EXPECT_EQ(currentFace(), removed);
    EXPECT_EQ(removed->title(), QStringLiteral("Big is in the Trash"));
    EXPECT_TRUE(shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.doneButton"))->isEnabled());
    // The bundle and its preselected cache went to the fixture home's Trash.
    EXPECT_FALSE(fs::exists(bigBundle()));
    EXPECT_FALSE(fs::exists(bigCache()));
    // The whole Trash listing is compared, so a file moved there by mistake fails the test as
    // surely as a missing one.
    EXPECT_EQ(test::folderNames(trashFiles()), (std::vector<std::string> { "Big.app", "com.example.big" }));
    saveScreenshots(shown, QStringLiteral("uninstall-removed"));

    // Back to a list without it; the model keeps its choice and report for
    // the Applications screen.
    shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.anotherButton"))->click();
    EXPECT_EQ(shown.step(), UninstallStep::choosing());
    EXPECT_EQ(currentFace(), shown.list());
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "Atlas", "Cobalt" }));
    ASSERT_TRUE(model().uninstallApp());
    EXPECT_EQ(model().uninstallApp()->name, "Big");
    EXPECT_TRUE(model().uninstallReport());
}

// Each new step's face comes in along the home face's spring, stepped on the
// frozen clock, and the check mark bounces once the removed face is in.
TEST_F(SheetTest, ANewStepComesInAndTheCheckMarkBounces)
{
    // The test needs motion, since the checks below read values partway through the spring and the
    // bounce.
    reducesMotion = false;
    SimpleUninstallSheet& shown = openSheet();
    // The clock moves only when the test sets it, so this is still the time when the removed face
    // arrives. That is why the progress below is exactly 0, however long the removal really takes.
    const double start = clock->now();
    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Big")));
    EXPECT_EQ(shown.stepTransitionProgress(), 0);
    EXPECT_EQ(shown.checkScale(), 1);

    clock->set(start + 0.1);
    EXPECT_GT(shown.stepTransitionProgress(), 0);
    EXPECT_LT(shown.stepTransitionProgress(), 1);
    tick();
    saveScreenshots(shown, QStringLiteral("uninstall-removed-coming-in"));

    // The bounce follows the end of the face's run, so the times are counted from there: 0.1
    // seconds after landing the mark is smaller than full size, and one second after landing it is
    // back at 1.
    const double landed = start + ui::curveDuration(ui::phaseMotion::runEnds);
    clock->set(landed + 0.1);
    tick();
    EXPECT_LT(shown.checkScale(), 1);
    clock->set(landed + 1);
    EXPECT_TRUE(test::spinUntil([&] { return shown.checkScale() == 1; }));
    EXPECT_EQ(shown.stepTransitionProgress(), 1);
}

TEST_F(SheetTest, ARunningCopyIsAskedToQuitAndTheRemovalGoesOnOnceItHas)
{
    auto& running = *fixture.runningApplications;
    // The copy is gone at the third look. It is kept because the checks below need it whole, to
    // compare with those asked to quit, and by its pid, to find how often it was looked at.
    const RunningCopy copy = running.add(QString::fromStdString(bigBundle()), 3);
    SimpleUninstallSheet& shown = openSheet();
    ui::Alert* confirmation = pressRemove("Big");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->message().endsWith(
        QStringLiteral("\n\nIt is open right now, so it will be closed first.")));
    answer(confirmation, true);
    ASSERT_TRUE(finishesRemoving());

    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Big")));
    EXPECT_EQ(running.terminated, std::vector<RunningCopy> { copy });
    // Ended at the third look: two pauses, no more.
    EXPECT_EQ(running.looks[copy.pid], 3);
    EXPECT_FALSE(fs::exists(bigBundle()));
}

TEST_F(SheetTest, ACopyThatWillNotQuitStopsTheRemovalBeforeTheModelIsTouched)
{
    auto& running = *fixture.runningApplications;
    const RunningCopy copy = running.add(QString::fromStdString(bigBundle()), std::nullopt);
    SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());

    EXPECT_EQ(
        shown.step(), UninstallStep::failed(QStringLiteral("Big did not close. Quit it yourself, then try again.")));
    const auto* failed = shown.findChild<ui::UninstallFailedFace*>();
    EXPECT_EQ(currentFace(), failed);
    EXPECT_EQ(failed->message(), QStringLiteral("Big did not close. Quit it yourself, then try again."));
    EXPECT_EQ(running.terminated, std::vector<RunningCopy> { copy });
    // The sheet gives up after a fixed number of looks. Counted as in the test above, where three
    // looks have two pauses between them, 21 looks have twenty.
    EXPECT_EQ(running.looks[copy.pid], 21);
    // Quitting comes before the model's part, so giving up leaves no app chosen there, no search
    // for leftovers started and no removal begun.
    EXPECT_EQ(model().uninstallApp(), std::nullopt);
    EXPECT_EQ(fixture.engine->started(EngineCall::leftovers), 0);
    EXPECT_EQ(fixture.engine->started(EngineCall::removal), 0);
    EXPECT_TRUE(fs::exists(bigBundle()));
    saveScreenshots(shown, QStringLiteral("uninstall-failed"));

    shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.backButton"))->click();
    EXPECT_EQ(shown.step(), UninstallStep::choosing());
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "Big", "Atlas", "Cobalt" }));
}

TEST_F(SheetTest, ARunAlreadyGoingIsNamedAndNoCopyIsAskedToQuit)
{
    auto& running = *fixture.runningApplications;
    running.add(QString::fromStdString(bigBundle()), 1);
    SimpleUninstallSheet& shown = openSheet();
    const auto run = model().beginRun(QStringLiteral("Preview"), { QStringLiteral("preview") });
    ASSERT_TRUE(run);

    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(
        shown.step(), UninstallStep::failed(QStringLiteral("An operation is already running; wait for it to finish.")));
    // This copy would have been gone at the first look. That not even one look was taken shows the
    // busy model is noticed before the running copies are dealt with.
    EXPECT_TRUE(running.terminated.empty());
    EXPECT_TRUE(running.looks.empty());
    EXPECT_EQ(model().uninstallApp(), std::nullopt);
    EXPECT_TRUE(fs::exists(bigBundle()));
    model().completeRun(*run, 0);
}

TEST_F(SheetTest, ARefusedConfirmationLeavesTheAppRunningAndSaysSo)
{
    // The capability and the reply are planted before refreshAccess(), so that they are in place
    // when the model refreshes and the setting is switched on.
    fixture.identity->capability = { true, BiometryKind::touchID };
    fixture.identity->reply = IdentityReply { false, std::nullopt };
    model().refreshAccess();
    model().setRequireBiometrics(true);
    auto& running = *fixture.runningApplications;
    running.add(QString::fromStdString(bigBundle()), 1);
    SimpleUninstallSheet& shown = openSheet();

    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::failed(QStringLiteral("Not authorized — nothing was changed.")));
    // A refusal must come before the copy is asked to quit, or the user would lose an open app to
    // a removal that never happened.
    EXPECT_TRUE(running.terminated.empty());
    EXPECT_TRUE(fs::exists(bigBundle()));

    // Given, it is asked for once only, though the model removes afterwards.
    fixture.identity->reply = IdentityReply { true, std::nullopt };
    shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.backButton"))->click();
    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Big")));
    // One reason for the refused try and one for the granted try. If the model asked again for its
    // own part of the removal, the count would be 3.
    EXPECT_EQ(fixture.identity->reasons.size(), 2);
}

// How a removal ended is spoken by a screen reader, as it is shown.
TEST_F(SheetTest, AScreenReaderHearsHowTheRemovalEnded)
{
    // The failure is set for the cache alone, so Big ends on the failed face while Atlas, removed
    // later in the same sheet, still succeeds.
    fixture.engine->failMoving(bigCache(), std::errc::permission_denied);
    SimpleUninstallSheet& shown = openSheet();
    ScreenReaderEvents heard;
    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    const auto* failed = shown.findChild<ui::UninstallFailedFace*>();
    ASSERT_EQ(currentFace(), failed);
    // Said on the next turn of the event loop.
    test::processPostedEvents();
    // The whole list is compared, so the message has to be spoken once and nothing else with it.
    EXPECT_EQ(heard.spoken(), QStringList { failed->message() });

    heard.clear();
    shown.findChild<QPushButton*>(QStringLiteral("uninstallSheet.backButton"))->click();
    answer(pressRemove("Atlas"), true);
    ASSERT_TRUE(finishesRemoving());
    const auto* removed = shown.findChild<ui::UninstallRemovedFace*>();
    ASSERT_EQ(currentFace(), removed);
    test::processPostedEvents();
    EXPECT_EQ(heard.spoken(), QStringList { removed->title() + QStringLiteral(" — ") + removed->hint() });
}

TEST_F(SheetTest, AnItemThatCannotMoveGivesThePartlyRemovedMessage)
{
    fixture.engine->failMoving(bigCache(), std::errc::permission_denied);
    SimpleUninstallSheet& shown = openSheet();
    answer(pressRemove("Big"), true);
    ASSERT_TRUE(finishesRemoving());
    // One item that stays behind makes the step failed even though the app itself has gone. The
    // file checks below bear the message out.
    EXPECT_EQ(shown.step(),
        UninstallStep::failed(QStringLiteral("Big was moved to the Trash, but some of its files could not be. You "
                                             "can see them under Details.")));
    EXPECT_FALSE(fs::exists(bigBundle()));
    EXPECT_TRUE(fs::exists(bigCache()));
}

TEST_F(SheetTest, CancellingTheConfirmationChangesNothing)
{
    SimpleUninstallSheet& shown = openSheet();
    // The log's length is noted after opening, so lines the model wrote while it loaded its list
    // do not count.
    const auto lines = model().log().size();
    answer(pressRemove("Atlas"), false);
    EXPECT_EQ(shown.confirmation(), nullptr);
    EXPECT_EQ(shown.step(), UninstallStep::choosing());
    test::processPostedEvents();
    EXPECT_EQ(model().log().size(), lines);
    EXPECT_EQ(model().uninstallApp(), std::nullopt);
}

TEST_F(SheetTest, DoneAndEscapeCannotCloseTheSheetWhileItRemoves)
{
    auto& engine = *fixture.engine;
    SimpleUninstallSheet& shown = openSheet();
    engine.hold(EngineCall::removal);
    answer(pressRemove("Cobalt"), true);
    ASSERT_TRUE(test::spinUntil([&] { return engine.held(EngineCall::removal).size() == 1; }));

    // Three ways of closing are tried: a key, the dialog's own rejection and the window's close.
    // Posted events run before the check, so a close that was only queued would show.
    QTest::keyClick(&shown, Qt::Key_Escape);
    shown.reject();
    shown.close();
    test::processPostedEvents();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.step().kind, Kind::removing);

    engine.releaseAll();
    ASSERT_TRUE(finishesRemoving());
    EXPECT_EQ(shown.step(), UninstallStep::removed(QStringLiteral("Cobalt")));
    QTest::keyClick(&shown, Qt::Key_Escape);
    // Visibility is read before the event loop turns again, because the sheet is destroyed by the
    // end of the wait below and the reference must not be used after it.
    EXPECT_FALSE(shown.isVisible());
    // Each presentation is a new sheet.
    ASSERT_TRUE(test::spinUntil([&] { return sheet.isNull(); }));
}

} // namespace
} // namespace vexo::uitest
