/*
 * Drives the home window through its phases over a model that scans and cleans real files in the
 * fixture's home. A scan moves the face from idle to scanning and, once the preview has ended and
 * a minimum time has passed, to a result; cleaning and emptying the Trash go through a
 * confirmation first. The phase clock is moved by hand, so a test must wait for the scan's pending
 * callback before it advances the time. Other tests cover refused and cancelled runs, the
 * uninstall sheet, the switch to the workspace and back, and the refresh on activation.
 */
#include "ui/harness/Alerts.h"
#include "ui/harness/UiTest.h"

#include "app/model/Texts.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeActions.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/PhaseClock.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/home/ProgressRing.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"
#include "support/ScannerFixtures.h"
#include "doubles/ManualPhaseClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include "app/ui/kit/widgets/Alert.h"
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

class ContentViewTest : public UiTest {
protected:
    // A fixed answer keeps the face independent of the disk the tests run on.
    ContentViewTest() { fixture.volumes->setAnswer(VolumeCapacities { 50'000'000'000, 100'000'000'000 }); }

    fs::path at(const std::string& relative) const { return fs::path(fixture.home().toStdString()) / relative; }

    // Built, shown and exposed on first use. A test that needs a special model or access state
    // sets it up before the first call, and the helpers below that read the face can be that first
    // call.
    ContentView& view()
    {
        if (!view_) {
            view_ = std::make_unique<ContentView>(model(), services(), phaseClock);
            view_->resize(1000, 760);
            view_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        }
        return *view_;
    }

    const HomePhase& phase() { return view().phase(); }

    // Null when the face has no button of that name, which tests use to prove that a button isn't
    // offered.
    QAbstractButton* button(const char* name)
    {
        return view().findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

    // A click on a disabled button does nothing, so the state is checked first and the failure
    // appears here rather than as a wrong phase later. A failed ASSERT leaves this helper only;
    // the calling test goes on.
    void click(const char* name)
    {
        QAbstractButton* target = button(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible() && target->isEnabled()) << name;
        target->click();
    }

    // Caches of a Linux home for a preview to find; returns their size on disk.
    qint64 writeJunk() const
    {
        // Sizes are counted as allocated on disk, as the scan's result is compared with them. With
        // 4096-byte blocks, 50,000 bytes take 13 blocks, or 53,248 bytes, and 9,000 take 3, or
        // 12,288.
        return test::allocatedBytes(test::writeBytes(at(".cache/com.example.app/data.bin"), 50'000))
            + test::allocatedBytes(test::writeBytes(at(".cache/thumbnails/large/0a1b2c.png"), 9'000));
    }

    // Scans, lets the preview end and the minimum time pass.
    void scanToResult()
    {
        click("home.scanButton");
        ASSERT_EQ(phase(), HomePhase::scanning());
        // The preview runs in real time, and its end leaves one callback waiting on the manual
        // clock. Advancing before that callback exists would leave the face in the scanning phase.
        ASSERT_TRUE(test::spinUntil([this] { return phaseClock->pendingCount() == 1; }, test::defaultWait,
            "the preview's end"));
        EXPECT_EQ(phase(), HomePhase::scanning()) << "held for the minimum time";
        // None of the minimum has passed on the manual clock, however long the preview really
        // took, so the whole of it is added.
        phaseClock->advance(minimumScanSeconds);
    }

    // Shared with the view, so the test can move the time the view sees.
    std::shared_ptr<ManualPhaseClock> phaseClock = std::make_shared<ManualPhaseClock>();

private:
    // Declared last and therefore destroyed first, before the clock and the base class's members.
    std::unique_ptr<ContentView> view_;
};

TEST_F(ContentViewTest, ScanThenCleanNowRemovesTheJunkAfterTheConfirmation)
{
    const qint64 junk = writeJunk();
    view();
    EXPECT_EQ(view().home()->hero()->shownHeadline(), translated("Give your Mac a quick clean"));
    scanToResult();
    // The phase carries the amount, so this compares the scan's total with the allocated size as
    // well as the kind of phase.
    ASSERT_EQ(phase(), HomePhase::found(junk));
    EXPECT_EQ(model().lastFoundBytes(), junk);
    // The scan only measures; the file must still be there.
    EXPECT_TRUE(fs::exists(at(".cache/com.example.app/data.bin")));
    saveScreenshots(view(), QStringLiteral("home-flow-found"));

    click("home.cleanNowButton");
    // The click has already returned while the alert is open, so the test can inspect it and
    // answer.
    ui::Alert* alert = activeAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Clean up now?"));
    EXPECT_EQ(alert->message(), model().cleanConfirmationText());
    EXPECT_EQ(phase(), HomePhase::found(junk)) << "nothing starts before the answer";
    press(alert, ".confirmButton");
    EXPECT_EQ(phase(), HomePhase::cleaning());
    // Cleaning goes on after the press returns; the event loop has to run until the phase is no
    // longer busy.
    ASSERT_TRUE(test::spinUntil([this] { return !phase().isBusy(); }));

    EXPECT_EQ(phase(), HomePhase::done(junk));
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("All done!"));
    EXPECT_FALSE(fs::exists(at(".cache/com.example.app/data.bin")));
    EXPECT_FALSE(model().isConfirmingClean());
    EXPECT_EQ(view().home()->freedTile()->shownCaption(), QStringLiteral("in total"));

    click("home.doneButton");
    EXPECT_EQ(phase(), HomePhase::idle());
}

TEST_F(ContentViewTest, NotNowAndACancelledConfirmationLeaveEverythingInPlace)
{
    const qint64 junk = writeJunk();
    scanToResult();
    ASSERT_EQ(phase(), HomePhase::found(junk));

    click("home.cleanNowButton");
    press(activeAlert(), ".cancelButton");
    // Cancelling keeps the result, so the user can still choose Clean Now. Not Now below is what
    // gives it up and returns to idle.
    EXPECT_EQ(phase(), HomePhase::found(junk));
    EXPECT_FALSE(model().isConfirmingClean());

    click("home.notNowButton");
    EXPECT_EQ(phase(), HomePhase::idle());
    EXPECT_TRUE(fs::exists(at(".cache/com.example.app/data.bin")));
    EXPECT_TRUE(fs::exists(at(".cache/thumbnails/large/0a1b2c.png")));
}

TEST_F(ContentViewTest, AnIdentityCheckCalledOffNeverShowsAllDone)
{
    const qint64 junk = writeJunk();
    model().setRequireBiometrics(true);
    fixture.identity->capability = IdentityCapability { true, BiometryKind::touchID };
    // The check is available but answers with a cancellation, so the run ends after the
    // confirmation and before any file is touched.
    fixture.identity->reply
        = IdentityReply { false, IdentityError { IdentityErrorCode::userCancel, QStringLiteral("Cancelled.") } };
    scanToResult();
    ASSERT_EQ(phase(), HomePhase::found(junk));

    click("home.cleanNowButton");
    press(activeAlert(), ".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !phase().isBusy(); }));
    // The identity check was asked for once, which shows that the run got that far and wasn't
    // tried again.
    EXPECT_EQ(fixture.identity->reasons.size(), 1);
    EXPECT_EQ(phase(), HomePhase::found(junk)) << "back where the face was, not done(0)";
    EXPECT_EQ(view().home()->hero()->shownHeadline(), headline(HomePhase::found(junk), view().home()->state()));
    EXPECT_TRUE(fs::exists(at(".cache/com.example.app/data.bin")));
}

TEST_F(ContentViewTest, AScanWithNothingSelectedSaysWhereToChooseAndGoesThere)
{
    // An earlier scan left its progress, stage and amount on the model.
    const qint64 junk = writeJunk();
    scanToResult();
    ASSERT_EQ(phase(), HomePhase::found(junk));
    click("home.notNowButton");

    model().setEnabledTargetIDs({});
    click("home.scanButton");
    // At once: no scan with the earlier run's figures is held on the face.
    EXPECT_EQ(phase(), HomePhase::nothingSelected());
    // A scan that had started would have left its minimum-time callback here.
    EXPECT_EQ(phaseClock->pendingCount(), 0u);
    EXPECT_FALSE(view().home()->hero()->ring()->isActive());
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("Nothing is selected"));
    EXPECT_EQ(view().home()->hero()->shownSubline(), QStringLiteral("Choose what to clean in Details."));
    // No "Try Again": it could only be refused again.
    EXPECT_EQ(button("home.tryAgainButton"), nullptr);
    EXPECT_EQ(button("home.chooseInDetailsButton")->text(), QStringLiteral("Choose in Details"));

    click("home.chooseInDetailsButton");
    EXPECT_TRUE(model().isShowingDetails());
    // The workspace exists by the time the click returns, so its selection can be read without
    // waiting.
    ASSERT_NE(view().workspace(), nullptr);
    EXPECT_EQ(view().workspace()->selection(), Screen::clean) << "where the kinds of files are chosen";
    // The refusal is cleared on the way out, so the home face doesn't still show it after the
    // workspace closes.
    EXPECT_EQ(phase(), HomePhase::idle());
}

TEST_F(ContentViewTest, CleanNowWithNothingSelectedAnymoreShowsTheModelsRefusal)
{
    const qint64 junk = writeJunk();
    scanToResult();
    ASSERT_EQ(phase(), HomePhase::found(junk));

    // Every kind unticked in the workspace after the scan.
    model().setEnabledTargetIDs({});
    // The face still shows the earlier result and its button, because the selection changed only
    // in the model. The refusal comes when the button is pressed.
    click("home.cleanNowButton");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing to confirm";
    EXPECT_FALSE(model().isConfirmingClean());
    EXPECT_EQ(phase(), HomePhase::nothingSelected());
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("Nothing is selected"));
    EXPECT_EQ(view().home()->hero()->shownSubline(), QStringLiteral("Choose what to clean in Details."));
    EXPECT_EQ(button("home.tryAgainButton"), nullptr);
    EXPECT_TRUE(fs::exists(at(".cache/com.example.app/data.bin")));
    // Leaves the refusal without going to Details, the other way out of this phase.
    click("home.notNowButton");
    EXPECT_EQ(phase(), HomePhase::idle());
    EXPECT_FALSE(model().isShowingDetails());
}

TEST_F(ContentViewTest, ARunElsewhereDisablesTheButtonsAndARefusedRunNeverShowsAllDone)
{
    // The view is built before the run begins, so its buttons have to follow the model's change
    // rather than start out disabled.
    view();
    auto run = model().beginRun(QStringLiteral("Removing Example"), {});
    ASSERT_TRUE(run);
    EXPECT_FALSE(button("home.scanButton")->isEnabled());
    EXPECT_FALSE(view().home()->uninstallRow()->isEnabled());
    EXPECT_FALSE(view().home()->trashRow()->isEnabled());

    // "Clean Up" confirmed while that run goes on: refused, and said so.
    view().startClean();
    // The clean was started directly, since the disabled buttons offer no way to it while the
    // other run holds the model.
    ASSERT_TRUE(test::spinUntil([this] { return !phase().isBusy(); }));
    EXPECT_EQ(phase(), HomePhase::failed(QStringLiteral("An operation is already running; wait for it to finish.")));
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("Something went wrong"));

    model().completeRun(*run, 0);
    // Try Again leads back to the face with the scan button, which is enabled because the other
    // run has ended.
    click("home.tryAgainButton");
    EXPECT_TRUE(button("home.scanButton")->isEnabled());
}

TEST_F(ContentViewTest, EmptyTrashAsksFirstThenEmptiesTheTrash)
{
    // A Trash on Linux keeps the deleted file under files and its record under info, so both are
    // written.
    test::writeBytes(at(".local/share/Trash/files/old.txt"), 40'000);
    test::writeBytes(at(".local/share/Trash/info/old.txt.trashinfo"), 60);
    // The row's subtitle depends on access as well as on the amount, so both are refreshed, and
    // the status is awaited before the amount is read.
    model().refreshAccess();
    ASSERT_TRUE(test::finishes(model().refreshStatus(true)));
    // Kept from before the run, because the confirmation must name this amount while the last
    // check uses the model's new one.
    const std::optional<qint64> inTrash = model().trashBytes();
    EXPECT_EQ(view().home()->trashRow()->shownSubtitle(), trashSubtitle(true, inTrash));
    ASSERT_TRUE(view().home()->trashRow()->isEnabled());

    QTest::mouseClick(view().home()->trashRow(), Qt::LeftButton);
    ui::Alert* alert = activeAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Empty the Trash?"));
    EXPECT_EQ(alert->message(), trashConfirmationText(inTrash));
    EXPECT_TRUE(view().isConfirmingEmptyTrash());
    press(alert, ".confirmButton");
    EXPECT_EQ(phase(), HomePhase::cleaning());
    ASSERT_TRUE(test::spinUntil([this] { return !phase().isBusy(); }));

    EXPECT_EQ(phase().kind, HomePhase::Kind::trashEmptied);
    // The exact amount isn't pinned down here, only that something was freed.
    EXPECT_GT(phase().bytes, 0);
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("The Trash is empty"));
    EXPECT_FALSE(fs::exists(at(".local/share/Trash/files/old.txt")));
    EXPECT_EQ(view().home()->trashRow()->shownSubtitle(), trashSubtitle(true, model().trashBytes()));
}

TEST_F(ContentViewTest, AHomeWithoutATrashReadsAsAnEmptyTrash)
{
    ASSERT_FALSE(fs::exists(at(".local/share/Trash")));
    model().refreshAccess();
    ASSERT_TRUE(test::finishes(model().refreshStatus(true)));
    // A missing Trash folder counts as 0 bytes, which is why the row reads as empty and is
    // disabled.
    EXPECT_EQ(model().trashBytes(), 0);
    EXPECT_EQ(view().home()->trashRow()->shownSubtitle(), QStringLiteral("The Trash is already empty."));
    EXPECT_FALSE(view().home()->trashRow()->isEnabled());
    // A disabled widget ignores the mouse, so neither the alert nor the confirming state may
    // appear.
    QTest::mouseClick(view().home()->trashRow(), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing to confirm";
    EXPECT_FALSE(view().isConfirmingEmptyTrash());
}

TEST_F(ContentViewTest, WithoutAccessTheTrashRowExplainsInsteadOfAsking)
{
    // Opening the home for the access check now fails with EACCES. This must be planted before
    // refreshAccess, which makes the check.
    fixture.probeOpener->plant(model().home().toStdString(), EACCES);
    model().refreshAccess();
    view();
    EXPECT_EQ(view().home()->trashRow()->shownSubtitle(),
        translated("Allow Full Disk Access to see and empty the Trash."));
    // The row stays enabled without access, because a click is how the user reaches the
    // explanation.
    ASSERT_TRUE(view().home()->trashRow()->isEnabled());
    QTest::mouseClick(view().home()->trashRow(), Qt::LeftButton);
    ui::Alert* note = activeAlert();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->objectName(), QStringLiteral("fullDiskAccessExplanation"));
    EXPECT_FALSE(view().isConfirmingEmptyTrash());
    // An open modal window would otherwise block input in the tests that follow.
    note->close();
}

TEST_F(ContentViewTest, TheAppRowOpensTheSheetOverTheModel)
{
    AppModel* given = nullptr;
    // A plain dialog takes the sheet's place, and the factory notes which model it was handed. The
    // dialog's parent is the view, so the view's children can be counted below.
    view().setSheetFactory([&given](AppModel& model, const UiServices&, QWidget* parent) -> QDialog* {
        given = &model;
        return new QDialog(parent);
    });
    QTest::mouseClick(view().home()->uninstallRow(), Qt::LeftButton);
    EXPECT_EQ(given, &model());
    ASSERT_TRUE(view().isShowingUninstall());
    auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    // One sheet at a time.
    QTest::mouseClick(view().home()->uninstallRow(), Qt::LeftButton);
    EXPECT_EQ(view().findChildren<QDialog*>().size(), 1);
    // The pointer turns null when the dialog is destroyed, which shows that closing the sheet also
    // frees it.
    QPointer<QDialog> closed = sheet;
    sheet->close();
    EXPECT_FALSE(view().isShowingUninstall());
    // Deferred deletions normally wait for the event loop; sending them here carries them out at
    // once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(ContentViewTest, TheWorkspaceComesAndGoesAndTheHomePhaseStays)
{
    const qint64 junk = writeJunk();
    scanToResult();
    ASSERT_EQ(phase(), HomePhase::found(junk));
    click("home.detailsButton");
    EXPECT_TRUE(model().isShowingDetails());
    ASSERT_NE(view().workspace(), nullptr);
    EXPECT_TRUE(view().workspace()->isVisible());
    // The home face is hidden rather than discarded, so its phase can go on changing behind the
    // workspace.
    EXPECT_FALSE(view().home()->isVisible());

    // The Clean screen's "Clean now" raises the same confirmation; its answer
    // drives the home phases while the workspace stays.
    model().requestClean();
    press(activeAlert(), ".confirmButton");
    ASSERT_TRUE(test::spinUntil([this] { return !phase().isBusy(); }));
    EXPECT_EQ(phase(), HomePhase::done(junk));
    EXPECT_TRUE(model().isShowingDetails());

    QPointer<AdvancedView> workspace = view().workspace();
    model().setShowingDetails(false);
    // The workspace may outlive the call that leaves Details, so the test waits until the pointer
    // shows it is gone.
    ASSERT_TRUE(test::spinUntil([&workspace] { return workspace.isNull(); }));
    EXPECT_TRUE(view().home()->isVisible());
    EXPECT_EQ(view().home()->hero()->shownHeadline(), QStringLiteral("All done!"));
}

TEST_F(ContentViewTest, BecomingActiveRefreshesTheStatusOnlyOnTheIdleHomeFace)
{
    view();
    QSignalSpy refreshed(&model(), &AppModel::statusChanged);
    model().setShowingDetails(true);
    emit fixture.activation->activated();
    // The wait must run its full second without a signal, so this test takes at least that long.
    EXPECT_FALSE(refreshed.wait(1000));
    model().setShowingDetails(false);
    emit fixture.activation->activated();
    // The same activation signal now refreshes the status; the wait ends with the first change and
    // fails after five seconds.
    EXPECT_TRUE(refreshed.wait(5000));
}

TEST_F(ContentViewTest, ReturnScans)
{
    writeJunk();
    view().activateWindow();
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(phase(), HomePhase::scanning());
    // The scan is left to end before the test does. The clock isn't advanced, so the result is
    // never shown.
    ASSERT_TRUE(test::spinUntil([this] { return phaseClock->pendingCount() == 1; }));
}

} // namespace
} // namespace vexo::uitest
