/*
 * Steps the home face through its animations by setting the clock and reading scales, opacities
 * and counted figures at chosen moments. A test notes the time, makes a change, moves the clock
 * part of the way, checks that the value lies strictly between its two ends, then moves past the
 * end and checks that it has landed. Values worked out from the clock can be read at once, while
 * labels and pages updated by a ticker are waited for in the event loop. The same changes are
 * repeated with reduced motion and on a hidden face, where they must land immediately, and the
 * last test does the same for the press spring of the buttons.
 */
#include "ui/harness/UiTest.h"
#include "qtsupport/EventLoop.h"

#include "app/model/Texts.h"
#include "app/ui/home/HomeButtons.h"
#include "app/ui/home/HomeFace.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/PhaseRules.h"
#include "app/ui/home/RingCentre.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"

#include <QTest>

#include <utility>

// The home face's motion, stepped on the frozen animation clock: each change
// is seen part-way, then settled; with reduced motion each is a still change.
namespace vexo::uitest {
namespace {

using namespace ui;

// The figures start low, at 10% and 100 MB, so that a later change to 60% and 900 MB leaves a wide
// range in which a value caught on its way can be told from both ends.
HomeFaceState runningState()
{
    HomeFaceState state;
    state.cleanProgress = 0.1;
    state.cleanStageName = QStringLiteral("Application caches");
    state.cleanRunningBytes = 100'000'000;
    state.freeSpaceBytes = 182'300'000'000;
    state.capacityBytes = 494'380'000'000;
    state.memoryUsedPercent = 62;
    state.memoryTotalBytes = 17'179'869'184;
    state.hasFullDiskAccess = true;
    return state;
}

// Keeps one face at a time on the fixture's clock. The tests move that clock themselves, so how
// far an animation has come does not depend on how fast the machine is.
class HomeMotionTest : public UiTest {
protected:
    HomeFace& face(bool reducesMotion = false, bool isShown = true)
    {
        // Calling this again destroys the face made before, so references taken from an earlier
        // call, and from its child widgets, must no longer be used.
        face_ = std::make_unique<HomeFace>(*clock, reducesMotion);
        face_->resize(1000, 760);
        // The state goes in before the window is shown. A face out of sight takes changes without
        // motion, so the first figures stand still and a test starts from rest.
        face_->setState(runningState());
        if (isShown) {
            face_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(face_.get()));
            test::processPostedEvents();
        }
        return *face_;
    }

    // Moves the clock to `seconds` after `start`.
    void at(double start, double seconds) { clock->set(start + seconds); }

    // Owns the face behind the reference that face() returns, and keeps it alive until the next
    // call or the end of the test.
    std::unique_ptr<HomeFace> face_;
};

TEST_F(HomeMotionTest, ANewPhaseComesInAlongItsSpringAndItsTextsCrossFade)
{
    HomeFace& home = face();
    HomeHero& hero = *home.hero();
    RingCentreView& centre = *hero.centre();
    // The time is noted before the change. The clock stands still between the two calls, so this
    // is exactly when the motion begins, and every later moment is counted from it.
    const double start = clock->now();
    home.setPhase(HomePhase::scanning(), phaseMotion::scanStarts);

    at(start, 0.08);
    // The working puppy grows in from 0.35 as the resting face grows away
    // toward 1.3; the texts cross-fade; the buttons fade in.
    EXPECT_TRUE(centre.isTransitioning());
    // Strict bounds on both sides rule out a change that has not begun as well as one that jumped
    // straight to its end.
    EXPECT_GT(centre.incomingScale(), 0.35);
    EXPECT_LT(centre.incomingScale(), 1);
    EXPECT_GT(centre.outgoingScale(), 1);
    EXPECT_LT(centre.outgoingScale(), 1.3);
    EXPECT_TRUE(hero.headlineLabel()->crossFade().isFading());
    EXPECT_EQ(hero.headlineLabel()->crossFade().previous(), translated("Give your Mac a quick clean"));
    EXPECT_TRUE(hero.sublineLabel()->crossFade().isFading());
    EXPECT_GT(hero.buttonsOpacity(), 0);
    EXPECT_LT(hero.buttonsOpacity(), 1);
    // The getters above follow the clock directly. The tick lets the widgets take in the new time
    // before the picture is saved.
    tick();
    saveScreenshots(home, QStringLiteral("home-transition-scan-0.08s"));

    // The text fade is shorter than the spring: it must be over at 0.25 seconds, whereas the
    // centre and the buttons are given the whole duration of the curve.
    at(start, 0.25);
    EXPECT_FALSE(hero.headlineLabel()->crossFade().isFading());
    at(start, curveDuration(phaseMotion::scanStarts));
    EXPECT_FALSE(centre.isTransitioning());
    EXPECT_EQ(hero.buttonsOpacity(), 1);
    // The ticker's last tick puts the new page back; on a busy machine it may
    // come a little after two frames.
    EXPECT_TRUE(test::spinUntil([&centre] { return centre.currentPage()->isVisible(); }));

    // The found amount scales in when the scan ends.
    const double found = clock->now();
    home.setPhase(HomePhase::found(1'240'000'000), phaseMotion::scanEnds);
    at(found, 0.1);
    // Unlike the working puppy, which starts at 0.35, the amount grows from nothing, so the lower
    // bound here is zero.
    EXPECT_GT(centre.incomingScale(), 0);
    EXPECT_LT(centre.incomingScale(), 1);
    tick();
    saveScreenshots(home, QStringLiteral("home-transition-found-0.1s"));
}

TEST_F(HomeMotionTest, TheRunningAmountThePercentageAndTheStageLineFollowTheRun)
{
    HomeFace& home = face();
    HomeHero& hero = *home.hero();
    home.setPhase(HomePhase::scanning(), phaseMotion::scanStarts);
    // Lets the phase change land first. Otherwise its own cross-fade would still be running and
    // could pass for the one caused by the new state.
    at(clock->now(), 2);

    const double start = clock->now();
    HomeFaceState state = runningState();
    state.cleanRunningBytes = 900'000'000;
    state.cleanProgress = 0.6;
    state.cleanStageName = QStringLiteral("Application logs");
    home.setState(state);

    at(start, 0.1);
    // One change of state moves three things in different ways: the bytes count up, the stage line
    // cross-fades and the percentage counts in the centre.
    EXPECT_GT(hero.countedRunningBytes(), 100'000'000);
    EXPECT_LT(hero.countedRunningBytes(), 900'000'000);
    EXPECT_TRUE(hero.sublineLabel()->crossFade().isFading());
    EXPECT_EQ(hero.sublineLabel()->crossFade().previous(), QStringLiteral("Checking Application caches"));
    // The label is updated from the event loop and not by the getter, so the test waits until it
    // leaves "10%". The clock stays at 0.1 seconds meanwhile, so the count cannot run on to its
    // end during the wait.
    ASSERT_TRUE(test::spinUntil([&] { return hero.centre()->shownPercent() != QStringLiteral("10%"); }));
    // Drops the percent sign so that the rest can be read as a number, for example "27%" as 27.
    const int percent = hero.centre()->shownPercent().chopped(1).toInt();
    EXPECT_GT(percent, 10);
    EXPECT_LT(percent, 60);
    // The rule function gives the headline for the final 900 MB. The shown one must differ,
    // because it is still built from the counted amount.
    EXPECT_NE(hero.shownHeadline(), headline(HomePhase::scanning(), state));
    saveScreenshots(home, QStringLiteral("home-transition-counting-0.1s"));

    at(start, 2);
    EXPECT_EQ(hero.countedRunningBytes(), 900'000'000);
    ASSERT_TRUE(test::spinUntil([&] { return hero.centre()->shownPercent() == QStringLiteral("60%"); }));
    EXPECT_EQ(hero.shownHeadline(), headline(HomePhase::scanning(), state));
    EXPECT_FALSE(hero.sublineLabel()->crossFade().isFading());
}

// A new run after a finished one: the working puppy grows in showing the new
// run's percentage, never the last run's "100%", and keeps counting (and
// moving) while it grows, rather than a picture frozen at its first frame.
TEST_F(HomeMotionTest, TheGrowingPuppyShowsTheNewRunsPercentageLive)
{
    HomeFace& home = face();
    RingCentreView& centre = *home.hero()->centre();
    // Brings the first run to its end, so that "100%" is really on show and would be noticed if it
    // leaked into the next run.
    home.setPhase(HomePhase::scanning(), phaseMotion::scanStarts);
    HomeFaceState state = runningState();
    state.cleanProgress = 1;
    home.setState(state);
    at(clock->now(), 2);
    ASSERT_TRUE(test::spinUntil([&] { return centre.shownPercent() == QStringLiteral("100%"); }));
    home.setPhase(HomePhase::done(1'240'000'000), phaseMotion::runEnds);
    at(clock->now(), 2);
    tick();

    const double start = clock->now();
    state.cleanProgress = 0;
    // The new progress is set before the phase, as the puppy's page takes its first picture when
    // the phase comes in. The other way round, that picture could still hold the last run's
    // percentage.
    home.setState(state);
    home.setPhase(HomePhase::scanning(), phaseMotion::scanStarts);
    ASSERT_TRUE(centre.isTransitioning());
    EXPECT_EQ(centre.shownPercent(), QStringLiteral("0%"));
    // Comparing whole pictures catches a stale percentage that the text getter would miss, since
    // the getter could be right while the drawn page is old.
    EXPECT_EQ(centre.incomingPicture(), centre.currentPagePicture()) << "the first picture shows another percentage";

    state.cleanProgress = 0.4;
    home.setState(state);
    at(start, 0.3);
    tick();
    ASSERT_TRUE(centre.isTransitioning());
    // At 0.3 seconds the count toward 40% has begun and the page is still growing, so both ends of
    // the old and new run are ruled out.
    EXPECT_NE(centre.shownPercent(), QStringLiteral("0%"));
    EXPECT_NE(centre.shownPercent(), QStringLiteral("100%"));
    EXPECT_EQ(centre.incomingPicture(), centre.currentPagePicture()) << "the growing page is a still picture";
    saveScreenshots(home, QStringLiteral("home-transition-new-run-0.3s"));

    // The scan ends: the working puppy shrinks away still moving, its
    // percentage at the end of the run.
    at(start, 2);
    tick();
    // The progress jumps to its end at the same clock time as the phase changes, so the outgoing
    // puppy still has a change to show while it shrinks.
    state.cleanProgress = 1;
    home.setState(state);
    const double ends = clock->now();
    home.setPhase(HomePhase::found(1'240'000'000), phaseMotion::scanEnds);
    at(ends, 0.1);
    tick();
    ASSERT_TRUE(centre.isTransitioning());
    // Two null pictures would compare equal, so without this check the comparison below could pass
    // with no outgoing page at all.
    ASSERT_FALSE(centre.outgoingPagePicture().isNull());
    EXPECT_EQ(centre.outgoingPicture(), centre.outgoingPagePicture()) << "the shrinking page is a still picture";
}

TEST_F(HomeMotionTest, TheSealBouncesAndTheTilesCount)
{
    HomeFace& home = face();
    const double start = clock->now();
    home.setPhase(HomePhase::nothingFound(), phaseMotion::scanEnds);
    RingCentreView& centre = *home.hero()->centre();
    const double landed = curveDuration(phaseMotion::scanEnds);
    // The bounce starts only once the page has landed, so the moment is counted from the end of
    // the curve: 0.1 seconds later it is under way, and a full second later it is back at exactly
    // 1.
    at(start, landed + 0.1);
    EXPECT_LT(centre.bounceScale(), 1);
    at(start, landed + 1);
    EXPECT_EQ(centre.bounceScale(), 1);

    // The check mark over the freed amount bounces the same way once a
    // cleanup has landed.
    const double cleaned = clock->now();
    home.setPhase(HomePhase::done(1'240'000'000), phaseMotion::runEnds);
    const double checked = curveDuration(phaseMotion::runEnds);
    at(cleaned, checked + 0.1);
    EXPECT_LT(centre.bounceScale(), 1);
    tick();
    saveScreenshots(home, QStringLiteral("home-transition-check-bounce"));
    at(cleaned, checked + 1);
    EXPECT_EQ(centre.bounceScale(), 1);

    const double counting = clock->now();
    HomeFaceState state = runningState();
    state.freeSpaceBytes = 190'000'000'000;
    state.memoryUsedPercent = 80;
    home.setState(state);
    at(counting, 0.1);
    // The text shown at this moment must be neither the old nor the new figure, which proves that
    // the tile passes through values in between. Two seconds later it must match the new figure
    // exactly.
    const QString free = home.freeSpaceTile()->shownValueNow();
    EXPECT_NE(free, standardByteText(182'300'000'000));
    EXPECT_NE(free, standardByteText(190'000'000'000));
    EXPECT_NE(home.memoryTile()->shownValueNow(), QStringLiteral("80%"));
    at(counting, 2);
    EXPECT_EQ(home.freeSpaceTile()->shownValueNow(), standardByteText(190'000'000'000));
    EXPECT_EQ(home.memoryTile()->shownValueNow(), QStringLiteral("80%"));
}

// With reduced motion every change is still; so is every change to a face
// nobody sees yet (the workspace in front, the window not up), so that it
// never comes back half-way through one.
TEST_F(HomeMotionTest, WithReducedMotionOrOutOfSightEveryChangeIsStill)
{
    // The first pair has reduced motion on a visible face, the second has motion allowed on a face
    // that is never shown. Each cause is tested alone, so one cannot hide a failure of the other.
    for (const auto& [reducesMotion, isShown] : { std::pair { true, true }, std::pair { false, false } }) {
        SCOPED_TRACE(reducesMotion ? "reduced motion" : "out of sight");
        HomeFace& home = face(reducesMotion, isShown);
        HomeHero& hero = *home.hero();
        home.setPhase(HomePhase::scanning(), phaseMotion::scanStarts);
        // The clock is not moved between a change and its checks, so everything here has to be at
        // its final value straight after the call.
        EXPECT_FALSE(hero.centre()->isTransitioning());
        EXPECT_FALSE(hero.headlineLabel()->crossFade().isFading());
        EXPECT_EQ(hero.buttonsOpacity(), 1);

        HomeFaceState state = runningState();
        state.cleanRunningBytes = 900'000'000;
        state.cleanProgress = 0.6;
        state.cleanStageName = QStringLiteral("Application logs");
        state.freeSpaceBytes = 190'000'000'000;
        home.setState(state);
        EXPECT_EQ(hero.countedRunningBytes(), 900'000'000);
        EXPECT_EQ(hero.centre()->shownPercent(), QStringLiteral("60%"));
        EXPECT_FALSE(hero.sublineLabel()->crossFade().isFading());
        EXPECT_EQ(home.freeSpaceTile()->shownValueNow(), standardByteText(190'000'000'000));

        home.setPhase(HomePhase::nothingFound(), phaseMotion::scanEnds);
        // With no transition to wait for, a bounce would begin right away, so 0.1 seconds is a
        // moment at which a wrongly started one would show.
        clock->set(clock->now() + 0.1);
        EXPECT_EQ(hero.centre()->bounceScale(), 1);
    }
}

// The big and pill buttons shrink on a spring while held and spring back.
TEST_F(HomeMotionTest, TheBigAndPillButtonsSpringWhenPressed)
{
    for (bool reducesMotion : { false, true }) {
        SCOPED_TRACE(reducesMotion ? "reduced" : "moving");
        QWidget page;
        // The page owns both buttons as their Qt parent and deletes them at the end of each round.
        // They are created before the page is shown, so they appear together with it.
        auto* big = new BigButton(QStringLiteral("Scan"), &page);
        auto* pill = new PillButton(QStringLiteral("Remove"), { ThemeColor::orange, ThemeColor::pink }, &page);
        pill->move(0, 120);
        page.resize(400, 200);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        for (CapsuleButton* button : std::initializer_list<CapsuleButton*> { big, pill }) {
            // The page has no layout, so the buttons must be given their size by hand.
            button->resize(button->sizeHint());
            button->setPressMotion(*clock, reducesMotion);
            // The big button gives way a little less than the pill: 4 percent against 5.
            const qreal pressed = button == big ? 0.96 : 0.95;
            const double start = clock->now();
            button->setDown(true);
            // Paints at once instead of waiting for the event loop, so the press is seen while the
            // clock still stands at the start time.
            button->repaint();
            if (!reducesMotion) {
                // Only a moving button has a moment in between to check. With reduced motion just
                // the resting values below are compared.
                clock->set(start + 0.04);
                EXPECT_LT(button->pressScale(), 1);
                EXPECT_GT(button->pressScale(), pressed);
            }
            clock->set(start + 2);
            // A spring comes ever closer to its target and need not reach it exactly, hence the
            // tiny tolerance.
            EXPECT_NEAR(button->pressScale(), pressed, 1e-9);
            button->setDown(false);
            button->repaint();
            // The release happened at two seconds, so four gives the way back the same two seconds
            // as the press.
            clock->set(start + 4);
            EXPECT_NEAR(button->pressScale(), 1, 1e-9);
        }
    }
}

} // namespace
} // namespace vexo::uitest
