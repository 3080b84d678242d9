/*
 * Exercises the home face as a real window: layout at both sizes, what each phase shows, text
 * fitting, keyboard and mouse input, and screenshots. A test builds a face with known figures,
 * shows it, changes its state or phase, and reads the child widgets back. Most faces are built
 * with reduced motion, so a change can be checked straight away. The screenshot test keeps motion
 * on, and there the clock has to be moved and the ring waited for before a picture is taken.
 */
#include "qtsupport/EventLoop.h"
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/home/CelebrationBurst.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeActions.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/ProgressRing.h"
#include "app/ui/home/RingCentre.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/text/TextFitting.h"
#include "app/ui/kit/widgets/ElidingLabel.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

// A face with every figure known, as after the first status refresh.
HomeFaceState typicalState()
{
    // The later checks depend on some of these figures: the progress of 0.42 is what the ring's
    // centre shows as "42%" during a scan, and isRunning is left alone so that the idle Scan
    // button can be pressed.
    HomeFaceState state;
    state.cleanProgress = 0.42;
    state.cleanStageName = QStringLiteral("Application caches");
    state.cleanRunningBytes = 318'400'000;
    state.freeSpaceBytes = 182'300'000'000;
    state.capacityBytes = 494'380'000'000;
    state.memoryUsedPercent = 61.6;
    state.memoryTotalBytes = 17'179'869'184;
    state.totalFreedBytes = 0;
    state.trashBytes = 734'000'000;
    state.canEmptyTrash = true;
    state.hasFullDiskAccess = true;
    return state;
}

// The figures beside a phase as the program would show them: a finished
// run has added what it freed to the total (after 3.16 GB freed earlier),
// and an emptied Trash is empty.
HomeFaceState stateShownWith(const HomePhase& phase)
{
    // Done with 1.24 GB gives a total of 3.16 + 1.24 = 4.4 GB. Phases that freed nothing keep the
    // typical total of zero and a Trash of 734 MB, so only the figures that a phase really changes
    // differ between pictures.
    HomeFaceState state = typicalState();
    const bool hasFreed = phase.kind == HomePhase::Kind::done || phase.kind == HomePhase::Kind::trashEmptied;
    if (hasFreed)
        state.totalFreedBytes = 3'160'000'000 + phase.bytes;
    if (phase.kind == HomePhase::Kind::trashEmptied) {
        state.trashBytes = 0;
        state.canEmptyTrash = false;
    }
    return state;
}

// Builds faces on the fixture's clock, so springs and fades move only when a test sets the time.
// The face must not outlive the fixture, because it is constructed with a reference to that clock.
class HomeFaceTest : public UiTest {
protected:
    // Shown, with every change landed: the clock moves on past the face's
    // springs and fades, and the ring's easing has finished.
    void settle(HomeFace& face)
    {
        // The face is shown first, then the clock jumps two seconds and a tick passes the new time
        // on. The ring and the centre's page finish through the event loop, so their end is waited
        // for: the displayed progress must equal the target exactly, and a graphics effect still
        // on the page means that its transition is not over.
        face.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&face));
        clock->set(clock->now() + 2);
        tick();
        const ProgressRing& ring = *face.hero()->ring();
        const RingCentreView& centre = *face.hero()->centre();
        ASSERT_TRUE(test::spinUntil([&ring, &centre] {
            return ring.displayedProgress() == ring.progress() && centre.currentPage()->graphicsEffect() == nullptr;
        }));
    }

    std::unique_ptr<HomeFace> makeFace(int height = 760, bool reducesMotion = true)
    {
        // The face comes back sized and filled but not shown, so a test can still set a phase or
        // another state before the window first appears.
        auto face = std::make_unique<HomeFace>(*clock, reducesMotion);
        face->resize(1000, height);
        face->setState(typicalState());
        return face;
    }
};

TEST_F(HomeFaceTest, TheLayoutTurnsCompactBelowSevenHundredSixty)
{
    // 759 is the last compact height and 760 the first regular one. The same face is then resized
    // across the boundary, which proves that the metrics are worked out again on a live window and
    // not just at construction.
    auto face = makeFace(759);
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    EXPECT_TRUE(face->metrics().isCompact);
    EXPECT_EQ(face->hero()->ringStack()->size(), QSize(200, 200));
    EXPECT_EQ(face->hero()->centre()->width(), 136);
    EXPECT_GE(face->hero()->actions()->height(), 86);
    face->resize(1000, 760);
    // The resize takes effect in the child widgets through layout events, so these must run before
    // the sizes are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(face->metrics().isCompact);
    EXPECT_EQ(face->hero()->ringStack()->size(), QSize(240, 240));
    EXPECT_EQ(face->hero()->centre()->width(), 176);
    EXPECT_GE(face->hero()->actions()->height(), 96);
}

TEST_F(HomeFaceTest, NothingIsCutOffAtTheSmallestWindow)
{
    // 700 exercises the compact layout and 760 the regular one at its tightest, since the larger
    // sizes of ring, centre and buttons start there.
    for (int height : { 700, 760 }) {
        auto face = makeFace(height);
        face->setPhase(HomePhase::found(1'240'000'000));
        face->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
        QCoreApplication::processEvents();
        // If the contents needed more room than this, the minimum size of the layout could push
        // the window taller, and the checks below would then measure the wrong window.
        EXPECT_EQ(face->height(), height);
        const int bottom = face->height() - HomeFace::padding.bottom();
        EXPECT_LE(face->trashRow()->geometry().bottom(), bottom) << height;
        EXPECT_GE(face->hero()->geometry().top(), HomeFace::padding.top()) << height;
        // The rows are tall enough for their text.
        EXPECT_GE(face->trashRow()->height(), face->trashRow()->sizeHint().height()) << height;
        // The Details button stays clear of the ring.
        const QRect ring(face->hero()->ringStack()->mapTo(face.get(), QPoint(0, 0)), face->hero()->ringStack()->size());
        // The ring's rectangle was mapped into the face's coordinates first. The stack's own
        // geometry is relative to its parent, so comparing that with the button would mix two
        // coordinate systems.
        EXPECT_FALSE(face->detailsButton()->geometry().intersects(ring)) << height;
    }
}

TEST_F(HomeFaceTest, EachPhaseShowsItsTextsButtonsAndCentre)
{
    // Reduced motion makes every phase land at once, so one face can run through all the cases
    // without waiting between them.
    auto face = makeFace();
    const std::tuple<HomePhase, const char*, RingCentre> cases[] = {
        { HomePhase::idle(), "Scan", RingCentre::face },
        { HomePhase::scanning(), "Stop", RingCentre::sniffingDog },
        { HomePhase::found(1'240'000'000), "Clean Now|Not now", RingCentre::foundAmount },
        { HomePhase::nothingFound(), "Done", RingCentre::seal },
        { HomePhase::cleaning(), "Stop", RingCentre::buryingDog },
        { HomePhase::done(1'240'000'000), "Done", RingCentre::freedAmount },
        { HomePhase::trashEmptied(734'000'000), "Done", RingCentre::freedAmount },
        { HomePhase::failed(QStringLiteral("The operation couldn’t be completed.")), "Try Again", RingCentre::warning },
    };
    for (const auto& [phase, buttons, centre] : cases) {
        face->setPhase(phase);
        QCoreApplication::processEvents();
        SCOPED_TRACE(buttons);
        // The expected texts come from the same rule functions that HomeRulesTests checks word by
        // word. This test therefore proves that the face passes the right phase and state to them,
        // not that the wording is right.
        EXPECT_EQ(face->hero()->shownHeadline(), headline(phase, face->state()));
        EXPECT_EQ(face->hero()->shownSubline(), subline(phase, face->state()));
        EXPECT_EQ(face->hero()->centre()->centre(), centre);
        EXPECT_EQ(face->hero()->ring()->isActive(), phase.isBusy());
        // An emptied Trash shares the freed amount centre with a finished cleanup but gets no
        // burst, so the burst has to follow the phase and not the centre.
        EXPECT_EQ(face->burst()->isVisibleTo(face.get()), phase.kind == HomePhase::Kind::done);
        QStringList titles;
        for (const HomeButton& button : homeButtons(phase, false)) {
            // Buttons are looked up by their action, and a missing one ends the test before its
            // text is read. The found phase has two, which join to "Clean Now|Not now" in the
            // order that the rules give.
            const QAbstractButton* widget = face->hero()->actions()->button(button.action);
            ASSERT_NE(widget, nullptr);
            titles.append(widget->text());
        }
        EXPECT_EQ(titles.join(QLatin1Char('|')), QLatin1String(buttons));
    }
    // The percentage comes from the state's progress of 0.42, the amount from the bytes carried by
    // the phase itself.
    face->setPhase(HomePhase::scanning());
    EXPECT_EQ(face->hero()->centre()->shownPercent(), QStringLiteral("42%"));
    face->setPhase(HomePhase::found(1'240'000'000));
    EXPECT_EQ(face->hero()->centre()->shownAmount(), QStringLiteral("1.24 GB"));
}

TEST_F(HomeFaceTest, ALongSublineShrinksBeforeItIsCut)
{
    auto face = makeFace();
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    const ElidingLabel& label = *face->hero()->sublineLabel();
    EXPECT_EQ(label.font().pixelSize(), 15);
    // Just too long for two lines at full size.
    QFont full = styleFont(TextStyle::title3);
    QString longer = QStringLiteral("The folder could not be read.");
    // Adding one short sentence at a time stops at the first text that no longer fits two lines of
    // 560 pixels. It is then only slightly too long, so a smaller font can still save it.
    while (!fitLines(longer, full, 560, 2).isElided)
        longer += QStringLiteral(" Nothing in it was removed.");
    QFont smallest = full;
    smallest.setPixelSize(12);
    // Guards the premise of the test: if the text did not fit even at 12 pixels, the label would
    // be right to cut it and the checks below would prove nothing.
    ASSERT_FALSE(fitLines(longer, smallest, 560, 2).isElided);
    face->setPhase(HomePhase::failed(longer));
    // Delivers only the pending layout requests, so that the label gets its new geometry and fits
    // its font before it is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_LT(label.font().pixelSize(), 15);
    EXPECT_GE(label.font().pixelSize(), 12);
    EXPECT_FALSE(label.isElided());
    // Three copies are too long even at the smallest size, so the font stops at 12 and only then
    // is the text elided.
    face->setPhase(HomePhase::failed(longer + QLatin1Char(' ') + longer + QLatin1Char(' ') + longer));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(label.font().pixelSize(), 12);
    EXPECT_TRUE(label.isElided());
    // The shrinking must not stick: a short text brings the full 15 pixels back.
    face->setPhase(HomePhase::idle());
    EXPECT_EQ(label.font().pixelSize(), 15);
}

TEST_F(HomeFaceTest, ReturnPressesTheMainButtonOnlyWhenItCanBePressed)
{
    auto face = makeFace();
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    QSignalSpy actions(face.get(), &HomeFace::actionTriggered);
    face->activateWindow();
    face->setFocus();
    QTest::keyClick(face.get(), Qt::Key_Return);
    ASSERT_EQ(actions.count(), 1);
    // Taking the signal out empties the spy, so the later counts start from zero and show only
    // what the following key presses add.
    EXPECT_EQ(actions.takeFirst().at(0).value<HomeAction>(), HomeAction::scan);

    // The phase is still idle here. Only the running flag disables Scan, as when a run was started
    // somewhere other than on this face.
    HomeFaceState busy = typicalState();
    busy.isRunning = true;
    face->setState(busy);
    EXPECT_FALSE(face->hero()->actions()->button(HomeAction::scan)->isEnabled());
    QTest::keyClick(face.get(), Qt::Key_Return);
    EXPECT_EQ(actions.count(), 0);

    // Stop is enabled during a scan, yet Return must not press it: a key press meant for Scan
    // would otherwise end the run that it had just started.
    face->setPhase(HomePhase::scanning());
    QTest::keyClick(face.get(), Qt::Key_Return);
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(HomeFaceTest, TheRowsAndDetailsReportTheirClicks)
{
    auto face = makeFace();
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    QSignalSpy uninstall(face.get(), &HomeFace::uninstallRequested);
    QSignalSpy trash(face.get(), &HomeFace::trashRequested);
    QSignalSpy details(face.get(), &HomeFace::detailsRequested);
    QTest::mouseClick(face->uninstallRow(), Qt::LeftButton);
    QTest::mouseClick(face->trashRow(), Qt::LeftButton);
    QTest::mouseClick(face->detailsButton(), Qt::LeftButton);
    EXPECT_EQ(uninstall.count(), 1);
    EXPECT_EQ(trash.count(), 1);
    EXPECT_EQ(details.count(), 1);
    EXPECT_EQ(face->detailsButton()->toolTip(), QStringLiteral("Reports, storage, apps and history"));

    // During a cleanup the two rows ignore clicks, so both counts must stay at the one click made
    // before.
    face->setPhase(HomePhase::cleaning());
    QTest::mouseClick(face->uninstallRow(), Qt::LeftButton);
    QTest::mouseClick(face->trashRow(), Qt::LeftButton);
    EXPECT_EQ(uninstall.count(), 1);
    EXPECT_EQ(trash.count(), 1);
}

TEST_F(HomeFaceTest, Screenshots)
{
    struct Shot {
        const char* name;
        HomePhase phase;
    };
    const Shot shots[] = {
        { "idle", HomePhase::idle() },
        { "scanning", HomePhase::scanning() },
        { "found", HomePhase::found(1'240'000'000) },
        { "nothing-found", HomePhase::nothingFound() },
        { "cleaning", HomePhase::cleaning() },
        { "done", HomePhase::done(1'240'000'000) },
        { "done-stopped", HomePhase::done(412'000'000, true) },
        { "trash-emptied", HomePhase::trashEmptied(734'000'000) },
        { "failed", HomePhase::failed(QStringLiteral("Nothing is selected. Choose at least one kind of file under “What to clean”.")) },
    };
    // The puppy mid-step and the burst on its way out, held still.
    clock->set(frozenAnimationTime + 0.3);
    for (const Shot& shot : shots) {
        // Each shot gets a fresh face with motion on, so nothing is left over from the phase
        // before. The state is set ahead of the phase, so the figures already belong to it when
        // the phase comes in.
        auto face = makeFace(760, false);
        face->setState(stateShownWith(shot.phase));
        face->setPhase(shot.phase);
        settle(*face);
        // The burst runs on its own start time, and settling has moved the clock on by two
        // seconds. The clock is therefore set relative to that start, 0.9 seconds in, to catch the
        // burst while it is on its way.
        if (shot.phase.kind == HomePhase::Kind::done)
            clock->set(face->burst()->start() + 0.9);
        saveScreenshots(*face, QStringLiteral("home-") + QLatin1String(shot.name));
        // Settling and the burst have moved the shared clock, so it goes back to the same moment
        // before the next face is built. Without this the pictures would depend on the order of
        // the shots.
        clock->set(frozenAnimationTime + 0.3);
    }
    auto compact = makeFace(700, false);
    saveScreenshots(*compact, QStringLiteral("home-compact-idle"));
    // The compact face is reused for its next two pictures, so each phase change has to settle
    // before it is saved.
    compact->setPhase(HomePhase::found(1'240'000'000));
    settle(*compact);
    saveScreenshots(*compact, QStringLiteral("home-compact-found"));
    compact->setPhase(HomePhase::scanning());
    settle(*compact);
    saveScreenshots(*compact, QStringLiteral("home-compact-scanning"));

    // The first start: nothing measured yet, no access.
    auto empty = std::make_unique<HomeFace>(*clock, true);
    // No state is set on this face, so the picture shows what it holds straight after
    // construction.
    empty->resize(1000, 760);
    saveScreenshots(*empty, QStringLiteral("home-first-start"));
}

} // namespace
} // namespace vexo::uitest
