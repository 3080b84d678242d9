#include "app/ui/home/MascotRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vexo::ui {
namespace {

TEST(MascotRulesTest, FramesAreChosenFromTheTime)
{
    const std::tuple<DogMode, double, bool, const char*> cases[] = {
        { DogMode::sniffing, 0.5, false, "DogSniff3" },
        { DogMode::sniffing, 1.0, false, "DogSniff7" },
        { DogMode::sniffing, 8.0 / 7.0 + 0.01, false, "DogSniff0" },
        { DogMode::burying, 0.8, false, "DogClean1" },
        { DogMode::burying, 1.0, false, "DogClean3" },
        { DogMode::burying, 0.75, false, "DogClean1" },
        { DogMode::sniffing, 1.0, true, "DogSniff0" },
        { DogMode::burying, 1.0, true, "DogClean1" },
        { DogMode::sniffing, 819'106'860.5, false, "DogSniff7" },
    };
    for (const auto& [mode, t, reduces, expected] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(dogFrameName(mode, t, reduces), QLatin1String(expected));
    }
}

TEST(MascotRulesTest, EachModeHasItsFramesSizesAndLabel)
{
    EXPECT_EQ(dogFrames(DogMode::sniffing).size(), 8);
    EXPECT_EQ(dogFrames(DogMode::sniffing).first(), QStringLiteral("DogSniff0"));
    EXPECT_EQ(dogFrames(DogMode::burying),
        QStringList({ QStringLiteral("DogClean1"), QStringLiteral("DogClean2"), QStringLiteral("DogClean3"),
            QStringLiteral("DogClean4"), QStringLiteral("DogClean5"), QStringLiteral("DogClean6") }));
    EXPECT_EQ(framesPerSecond(DogMode::sniffing), 7);
    EXPECT_EQ(framesPerSecond(DogMode::burying), 8);
    // Both fit the shared outer frame (the burying frame is a hair wider).
    for (DogMode mode : { DogMode::sniffing, DogMode::burying }) {
        EXPECT_NEAR(dogFrameSize(mode).width(), dogOuterSize.width(), 0.5);
        EXPECT_LE(dogFrameSize(mode).height(), dogOuterSize.height());
    }
    EXPECT_EQ(dogAccessibleName(DogMode::sniffing), QStringLiteral("Vexo the puppy is sniffing out junk"));
    EXPECT_EQ(dogAccessibleName(DogMode::burying), QStringLiteral("Vexo the puppy is burying the junk"));
    EXPECT_EQ(faceAccessibleName(), QStringLiteral("Vexo the puppy"));
}

TEST(MascotRulesTest, TheFaceBreathesAndSwaysUnlessMotionIsReduced)
{
    EXPECT_EQ(faceWobble(123.4, true), (FaceWobble { 1, 0 }));
    EXPECT_EQ(faceWobble(0, false), (FaceWobble { 1, 0 }));
    const double quarterBreath = std::numbers::pi / 2 / 2.2;
    EXPECT_NEAR(faceWobble(quarterBreath, false).scale, 1.015, 1e-12);
    const double quarterSway = std::numbers::pi / 2 / 0.9;
    EXPECT_NEAR(faceWobble(quarterSway, false).angle, 2, 1e-12);
}

TEST(MascotRulesTest, AFaceFrameWaitsUntilTheFaceHasMoved)
{
    // A quarter turn of the sway lifts a top corner by about 2° of its 164
    // points from the pivot; a breath grows the face by 1.5 %.
    EXPECT_EQ(faceMovement(FaceWobble {}, FaceWobble {}), 0);
    EXPECT_NEAR(faceMovement(FaceWobble { 1, 0 }, FaceWobble { 1, 2 }), std::hypot(83, 142) * 2 * std::numbers::pi / 180,
        0.01);
    EXPECT_NEAR(faceMovement(FaceWobble { 1, 0 }, FaceWobble { 1.015, 0 }), std::hypot(83, 142) * 0.015, 1e-9);

    constexpr int frame = 34;
    constexpr int longest = 500;
    for (double t = 0; t < 14; t += 0.37) {
        SCOPED_TRACE(testing::Message() << "t " << t);
        // Every delay is whole frames, and the face has moved its threshold
        // by then unless the delay is the longest.
        for (const double threshold : { 0.05, 0.5, 2.0 }) {
            const int delay = faceFrameDelay(t, threshold, frame, longest);
            EXPECT_GE(delay, frame);
            EXPECT_LE(delay, longest);
            const double moved = faceMovement(faceWobble(t, false), faceWobble(t + delay / 1000.0, false));
            if (delay < longest) {
                EXPECT_GE(moved, threshold);
            }
            // One frame less would not have moved it far enough.
            if (delay > frame) {
                EXPECT_LT(faceMovement(faceWobble(t, false), faceWobble(t + (delay - frame) / 1000.0, false)), threshold);
            }
        }
    }
    // At its fastest the face moves several points a second: half a point
    // takes a few frames, not thirty a second, and far less than the longest.
    EXPECT_LE(faceFrameDelay(0, 0.5, frame, longest), 3 * frame);
    EXPECT_EQ(faceFrameDelay(0, 1000, frame, longest), longest);
}

} // namespace
} // namespace vexo::ui
