/*
 * Checks the home screen's widgets from outside: most tests resize a widget, grab it as an image
 * and compare chosen pixels with colours computed from its own palette. Where time matters, the
 * test moves the fixture's clock to an exact moment instead of waiting, and asks the widget
 * whether it is still ticking. Slides and easings run on the real event loop, so those checks spin
 * it until a condition holds. The pixel positions depend on the sizes set in the tests, so a
 * change of size or line width in a widget means working the points out again.
 */
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"
#include "qtsupport/EventLoop.h"

#include "app/ui/home/CelebrationBurst.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/FaceSwitcher.h"
#include "app/ui/home/HomeBackground.h"
#include "app/ui/home/HomeButtons.h"
#include "app/ui/home/ProgressRing.h"
#include "app/ui/home/StatCard.h"

#include <QSignalSpy>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

class HomeWidgetsTest : public UiTest {
protected:
    // Colour of the bare background in a grab, used as the backdrop when an expected translucent
    // colour is worked out.
    static QColor window(const QWidget& widget) { return widget.palette().color(QPalette::Window); }
};

TEST_F(HomeWidgetsTest, TheRingDrawsItsArcFromTheTopOnlyAboveZero)
{
    for (Appearance appearance : { Appearance::light, Appearance::dark }) {
        ScopedAppearance scoped(appearance);
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        // The ring is built with true as its second argument and is not shown, so a new progress
        // is drawn at once and the grabs below need no waiting.
        ProgressRing ring(*clock, true);
        // Cyan both opens and closes the list, so the top of the ring is cyan where the arc starts
        // as well as where a full arc ends.
        ring.setColors({ ThemeColor::cyan, ThemeColor::blue, ThemeColor::purple, ThemeColor::pink, ThemeColor::cyan });
        ring.resize(240, 240);
        const QColor cyan = themeColor(ThemeColor::cyan, ring.palette());
        // The track is 8 % of the primary colour. It is blended over the window colour first,
        // because the grab holds the two already mixed.
        const QColor track = blended(withOpacity(themeColor(ThemeColor::primary, ring.palette()), 0.08), window(ring));
        // Top, inside the line but outside the glow; and the right-hand side.
        const QPoint top(120, 5);
        const QPoint right(235, 120);

        // 0.0005 is above zero but must still look empty; an arc with a round cap would otherwise
        // leave a coloured dot at the top.
        for (double progress : { 0.0, 0.0005 }) {
            ring.setProgress(progress);
            const QImage image = saveScreenshot(ring, QStringLiteral("home-ring-empty-") + appearanceName(appearance));
            EXPECT_TRUE(isNear(image.pixelColor(top), track)) << progress;
            EXPECT_TRUE(isNear(image.pixelColor(right), track)) << progress;
        }

        // The arc runs clockwise from the top, so 0.25 covers 90 degrees and ends at three
        // o'clock. Six o'clock and nine o'clock, sampled below, would need 0.5 and 0.75.
        ring.setProgress(0.25);
        QImage image = ring.grab().toImage();
        EXPECT_TRUE(isNear(image.pixelColor(top), cyan, 20));
        // A quarter reaches three o'clock (with its round cap) and no further.
        EXPECT_FALSE(isNear(image.pixelColor(120, 235), cyan, 40));
        EXPECT_TRUE(isNear(image.pixelColor(5, 120), track));

        ring.setProgress(1);
        image = saveScreenshot(ring, QStringLiteral("home-ring-full-") + appearanceName(appearance));
        // The wider tolerance of 20 leaves room for the gradient, which may already have moved a
        // little away from pure cyan at this pixel.
        EXPECT_TRUE(isNear(image.pixelColor(top), cyan, 20));
        EXPECT_FALSE(isNear(image.pixelColor(5, 120), track));
        EXPECT_FALSE(isNear(image.pixelColor(120, 235), track));
        // A progress beyond 1 must leave the top looking as it does when the ring is full.
        ring.setProgress(1.7);
        EXPECT_TRUE(isNear(ring.grab().toImage().pixelColor(top), cyan, 20));
    }
}

TEST_F(HomeWidgetsTest, TheRingTicksOnlyWhileActiveAndShown)
{
    // Built with false, so motion is allowed. Ticking then needs both conditions at once: the
    // steps below switch activity and visibility one at a time, and losing either one stops it.
    ProgressRing ring(*clock, false);
    ring.resize(240, 240);
    ring.show();
    EXPECT_FALSE(ring.isTicking());
    ring.setActive(true);
    EXPECT_TRUE(ring.isTicking());
    ring.hide();
    EXPECT_FALSE(ring.isTicking());
    ring.show();
    EXPECT_TRUE(ring.isTicking());
    ring.setActive(false);
    EXPECT_FALSE(ring.isTicking());

    // While shown with motion, a new progress eases in; hidden, it jumps.
    ring.setProgress(0.5);
    // progress() gives the target straight away, while displayedProgress() follows it. The exact
    // comparison in the wait requires the easing to land on 0.5 itself, not merely near it.
    EXPECT_DOUBLE_EQ(ring.progress(), 0.5);
    EXPECT_TRUE(test::spinUntil([&ring] { return ring.displayedProgress() == 0.5; }));
    ring.hide();
    ring.setProgress(0.8);
    // No event loop runs between setting and reading, so the jump has to happen inside
    // setProgress.
    EXPECT_DOUBLE_EQ(ring.displayedProgress(), 0.8);
}

TEST_F(HomeWidgetsTest, TheBurstFliesOutFadesAndThenStops)
{
    CelebrationBurst burst(*clock, false);
    burst.resize(420, 420);
    burst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&burst));
    // The start time is read from the clock when the burst is shown. The later moments in this
    // test are counted from it.
    const double start = burst.start();
    EXPECT_EQ(start, clock->now());
    EXPECT_TRUE(burst.isTicking());

    // At the start every dot sits in the centre; the last one drawn is cyan.
    QImage image = burst.grab().toImage();
    EXPECT_TRUE(isNear(image.pixelColor(210, 210), themeColor(ThemeColor::cyan, burst.palette())));

    clock->set(start + 0.7);
    image = burst.grab().toImage();
    EXPECT_FALSE(isNear(image.pixelColor(210, 210), themeColor(ThemeColor::cyan, burst.palette())));
    // The picture taken 0.7 seconds in is compared with dots at progress 0.5, halfway through
    // their flight.
    const CelebrationBurst::Dot first = CelebrationBurst::dot(0, 0.5, 6);
    // Dot 0 travels 110 + 35 = 145 points in all, so halfway it is 72.5 to the right. The pixel
    // check below rounds that to 73 and looks at x = 283, level with the centre.
    EXPECT_DOUBLE_EQ(first.offset.x(), 0.5 * (110 + 35));
    EXPECT_DOUBLE_EQ(first.opacity, 0.5);
    // Colours repeat after the six given: dot 6 wraps round to index 0, the same as dot 0.
    EXPECT_EQ(CelebrationBurst::dot(6, 1, 6).colorIndex, 0);
    EXPECT_DOUBLE_EQ(CelebrationBurst::dot(3, 1, 6).diameter, 12);
    // This dot flies straight down, so its whole distance of 192 shows up in y. The small
    // tolerance absorbs rounding in the trigonometry.
    EXPECT_NEAR(CelebrationBurst::dot(7, 1, 6).offset.y(), 180 + 12, 1e-9);
    // At half opacity the dot lets the window through, so pink has to be mixed half and half with
    // the background before comparing.
    EXPECT_TRUE(isNear(image.pixelColor(210 + qRound(first.offset.x()), 210), blended(withOpacity(
        themeColor(ThemeColor::pink, burst.palette()), 0.5), window(burst)), 10));

    // At the end nothing is left to draw, and the burst stops redrawing.
    clock->set(start + 1.5);
    image = burst.grab().toImage();
    EXPECT_TRUE(isNear(image.pixelColor(210, 210), window(burst)));
    EXPECT_TRUE(isNear(image.pixelColor(210 + 180, 210), window(burst)));
    EXPECT_FALSE(burst.isTicking());

    // Shown again, it starts over.
    burst.hide();
    clock->set(start + 10);
    burst.show();
    // Showing must take a fresh start time. With the old one, ten seconds would have passed and
    // the burst would be over before it was seen.
    EXPECT_EQ(burst.start(), start + 10);
    EXPECT_TRUE(burst.isTicking());
}

TEST_F(HomeWidgetsTest, AStatCardKeepsItsHeightWithOrWithoutBarAndCaption)
{
    StatCard full({ QStringLiteral("internaldrive.fill"), ThemeColor::blue, QStringLiteral("Free space"),
        QStringLiteral("250 GB"), 0.75, QStringLiteral("of 1 TB"), {} });
    // An absent progress means no bar and an absent caption means no line of text, which differs
    // from a bar at zero or an empty caption.
    StatCard bare({ QStringLiteral("sparkles"), ThemeColor::green, QStringLiteral("Freed by Vexo"),
        QStringLiteral("—"), std::nullopt, std::nullopt, {} });
    for (StatCard* card : { &full, &bare }) {
        card->resize(280, card->sizeHint().height());
        // The height comes from sizeHint(), which has to give 132 whether or not the optional
        // parts are there, so cards side by side line up.
        EXPECT_EQ(card->height(), 132);
    }
    EXPECT_EQ(full.shownProgress(), 0.75);
    EXPECT_EQ(full.shownCaption(), QStringLiteral("of 1 TB"));
    EXPECT_EQ(bare.shownProgress(), std::nullopt);
    EXPECT_EQ(bare.shownCaption(), std::nullopt);
    // setContent replaces the whole content, so a caption can appear on a card that was built
    // without one.
    bare.setContent({ QStringLiteral("sparkles"), ThemeColor::green, QStringLiteral("Freed by Vexo"),
        QStringLiteral("1 byte"), std::nullopt, QStringLiteral("in total"), {} });
    EXPECT_EQ(bare.shownValue(), QStringLiteral("1 byte"));
    EXPECT_EQ(bare.shownCaption(), QStringLiteral("in total"));
}

TEST_F(HomeWidgetsTest, CapsuleButtonsAnswerOnlyInsideTheirCapsule)
{
    BigButton big(QStringLiteral("Scan"));
    big.resize(big.sizeHint());
    big.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
    QSignalSpy clicks(&big, &QPushButton::clicked);
    const QRectF capsule = big.capsuleRect();
    // The widget is larger than the button one sees: the margins around the capsule hold its
    // shadow.
    EXPECT_EQ(QRectF(big.rect()).marginsRemoved(QMarginsF(big.shadowMargins())), capsule);
    // This point lies within the widget but outside the capsule, so the press must not count as a
    // click.
    QTest::mouseClick(&big, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&big, Qt::LeftButton, {}, capsule.center().toPoint());
    EXPECT_EQ(clicks.count(), 1);

    // The capsule's middle is the gradient between its two ends; white text.
    const QImage image = big.grab().toImage();
    // Sampled 20 points in from the left end and 12 above the middle, to stay on the capsule and
    // clear of the label. The gradient has moved on slightly by there, hence the tolerance of 30.
    const QColor left = image.pixelColor(qRound(capsule.left()) + 20, qRound(capsule.center().y()) - 12);
    EXPECT_TRUE(isNear(left, bigButtonStartColor(), 30));
    SoftButton soft(QStringLiteral("Stop"));
    EXPECT_EQ(soft.shadowMargins(), QMargins());
    PillButton pill(QStringLiteral("Remove"), { ThemeColor::orange, ThemeColor::red });
    // Compared with the capsule rather than with the big button's sizeHint(), which also counts
    // the shadow.
    EXPECT_LT(pill.sizeHint().height(), big.capsuleRect().height());
}

TEST_F(HomeWidgetsTest, TheFaceSwitcherSlidesTheNewFaceInAndLetsTheOldOneGo)
{
    for (bool reducesMotion : { true, false }) {
        SCOPED_TRACE(reducesMotion);
        FaceSwitcher switcher(reducesMotion);
        switcher.resize(400, 300);
        auto* home = new QWidget;
        // The last argument tells whether the outgoing face is to be deleted. False keeps it alive
        // for a later return, as happens to home below.
        switcher.present(home, FaceSwitcher::Edge::leading, false);
        switcher.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&switcher));
        EXPECT_EQ(switcher.current(), home);
        EXPECT_EQ(home->geometry(), switcher.rect());

        // The QPointer turns null when the widget is destroyed, which is how the test sees that
        // the switcher has let it go.
        QPointer<QWidget> workspace = new QWidget;
        switcher.present(workspace, FaceSwitcher::Edge::trailing, false);
        EXPECT_EQ(switcher.current(), workspace.data());
        // current() names the new face at once, even while the slide is still running; with
        // reduced motion there is no slide at all.
        EXPECT_EQ(switcher.isSwitching(), !reducesMotion);
        if (!reducesMotion) {
            // A face coming from the trailing edge starts to the right of its final place.
            EXPECT_GT(workspace->x(), 0);
        }
        ASSERT_TRUE(test::spinUntil([&switcher] { return !switcher.isSwitching(); }));
        EXPECT_EQ(workspace->geometry(), switcher.rect());
        EXPECT_FALSE(home->isVisible());

        // Back home: the workspace goes for good.
        switcher.present(home, FaceSwitcher::Edge::leading, true);
        // The deletion may come only after the slide and through the event loop, so the test waits
        // for it instead of checking straight away.
        ASSERT_TRUE(test::spinUntil([&workspace] { return workspace.isNull(); }));
        EXPECT_TRUE(home->isVisible());
        EXPECT_EQ(home->geometry(), switcher.rect());
        // Nothing used for the transition may stay attached to a face that has come to rest.
        EXPECT_EQ(home->graphicsEffect(), nullptr);
    }
}

// Checks no values; it lays the widgets out on one page for a picture. The page owns the widgets
// as their parent and lives on the stack, so they go when the test ends.
TEST_F(HomeWidgetsTest, Gallery)
{
    QWidget page;
    page.setFixedSize(760, 420);
    // Created first, so that it lies beneath its siblings: Qt stacks later children on top.
    auto* background = new HomeBackground(&page);
    background->setGeometry(page.rect());
    auto* ring = new ProgressRing(*clock, true, &page);
    ring->setGeometry(20, 20, 240, 240);
    ring->setColors({ ThemeColor::cyan, ThemeColor::blue, ThemeColor::purple, ThemeColor::pink, ThemeColor::cyan });
    ring->setProgress(0.62);
    auto* green = new ProgressRing(*clock, true, &page);
    green->setGeometry(280, 40, 200, 200);
    green->setColors({ ThemeColor::mint, ThemeColor::green, ThemeColor::teal, ThemeColor::mint });
    green->setProgress(1);
    auto* big = new BigButton(QStringLiteral("Clean Now"), &page);
    big->move(500, 30);
    big->resize(big->sizeHint());
    auto* soft = new SoftButton(QStringLiteral("Stop"), &page);
    soft->move(540, 120);
    soft->resize(soft->sizeHint());
    auto* pill = new PillButton(QStringLiteral("Remove"), { ThemeColor::orange, ThemeColor::pink }, &page);
    pill->move(550, 180);
    pill->resize(pill->sizeHint());
    auto* card = new StatCard({ QStringLiteral("memorychip.fill"), ThemeColor::purple, QStringLiteral("Memory in use"),
                                  QStringLiteral("63%"), 0.63, QStringLiteral("of 16 GB"), {} },
        &page);
    card->setGeometry(20, 276, 230, 132);
    auto* row = new EntryRow({ QStringLiteral("Empty Trash"), QStringLiteral("2.4 MB in the Trash. Deleted for good."),
                                 QStringLiteral("trash.fill"), ThemeColor::teal, true, 1 },
        &page);
    row->setGeometry(266, 300, 474, 64);
    saveScreenshots(page, QStringLiteral("home-widgets"));
}

} // namespace
} // namespace vexo::uitest
