#include "ui/harness/UiTest.h"

#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"

#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

TEST(MotionTest, CurvesStartAtZeroAndSettleOnOne)
{
    const EaseInOut ease { 0.25 };
    EXPECT_EQ(curveProgress(ease, 0), 0);
    EXPECT_NEAR(curveProgress(ease, 0.125), 0.5, 1e-3);
    // Slow at both ends.
    EXPECT_LT(curveProgress(ease, 0.025), 0.1);
    EXPECT_GT(curveProgress(ease, 0.225), 0.9);
    EXPECT_EQ(curveProgress(ease, 0.25), 1);
    EXPECT_EQ(curveDuration(ease), 0.25);

    // A spring damped below 1 swings past its end; a critically damped one
    // does not; both settle.
    const Spring bouncy { 0.55, 0.62 };
    const Spring settled { 0.5, 1.0 };
    double highest = 0;
    for (double t = 0; t < curveDuration(bouncy); t += 0.01)
        highest = std::max(highest, curveProgress(bouncy, t));
    EXPECT_GT(highest, 1.05);
    for (double t = 0; t < curveDuration(settled); t += 0.01)
        EXPECT_LE(curveProgress(settled, t), 1.0);
    EXPECT_EQ(curveProgress(bouncy, curveDuration(bouncy)), 1);
    EXPECT_LT(curveDuration(settled), 2);
    EXPECT_GT(curveDuration(Spring { 1.0, 1.0 }), curveDuration(settled));
}

TEST(MotionTest, ATweenCarriesOnFromWhereItIsAndJumpsWithReducedMotion)
{
    Tween tween(0);
    tween.moveTo(100, 10, EaseInOut { 1 }, false);
    EXPECT_TRUE(tween.isMoving(10.5));
    EXPECT_NEAR(tween.value(10.5), 50, 0.5);
    // A new target half-way starts from 50, not from 0 or 100.
    tween.moveTo(0, 10.5, EaseInOut { 1 }, false);
    EXPECT_NEAR(tween.value(10.5), 50, 0.5);
    EXPECT_NEAR(tween.value(11.5), 0, 1e-9);
    EXPECT_FALSE(tween.isMoving(11.5));

    tween.moveTo(7, 20, EaseInOut { 1 }, true);
    EXPECT_EQ(tween.value(20), 7);
    EXPECT_FALSE(tween.isMoving(20));
}

// An amount that keeps rising (a new target with each location, a few frames
// apart) counts up and never shows a step back or a value past its target.
TEST(MotionTest, ARisingAmountCountsUpWithoutGoingBack)
{
    Tween amount(0);
    double target = 0;
    double shown = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const double now = frame / 60.0;
        if (frame % 6 == 0 && frame < 120) {
            target += 12'000'000;
            amount.moveTo(target, now, countingSpring, false);
        }
        const double value = amount.value(now);
        EXPECT_GE(value, shown) << "frame " << frame;
        EXPECT_LE(value, target) << "frame " << frame;
        shown = value;
    }
}

// A label's new text fades in over the old one as the clock moves, and
// changes at once with reduced motion.
TEST_F(UiTest, ALabelCrossFadesItsText)
{
    ShrinkingLabel label(QStringLiteral("Checking caches"));
    label.resize(300, 30);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const double start = clock->now();
    label.fadeToText(QStringLiteral("Checking logs"), *clock, false, EaseInOut { 0.25 });
    EXPECT_EQ(label.text(), QStringLiteral("Checking logs"));
    EXPECT_EQ(label.crossFade().previous(), QStringLiteral("Checking caches"));
    clock->set(start + 0.125);
    EXPECT_TRUE(label.crossFade().isFading());
    EXPECT_NEAR(label.crossFade().progress(), 0.5, 0.01);
    clock->set(start + 0.25);
    EXPECT_FALSE(label.crossFade().isFading());

    label.fadeToText(QStringLiteral("Checking the Trash"), *clock, true, EaseInOut { 0.25 });
    EXPECT_FALSE(label.crossFade().isFading());
    EXPECT_EQ(label.crossFade().progress(), 1);
}

} // namespace
} // namespace vexo::uitest
