/*
 * Works out the mascot's animation from a time in seconds: which dog frame to show, how the still
 * face sways, and how long that face can wait before its next repaint. Poses depend only on the
 * time passed in, so skipped or late repaints do not disturb the motion. faceFrameDelay links the
 * face functions, comparing future poses from faceWobble by means of faceMovement.
 */
#include "app/ui/home/MascotRules.h"

#include "app/model/Texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vexo::ui {

int framesPerSecond(DogMode mode)
{
    return mode == DogMode::sniffing ? 7 : 8;
}

// Sniffing has eight frames numbered from 0, burying six numbered from 1. At their frame rates a
// loop lasts about 1.14 and 0.75 seconds.
QStringList dogFrames(DogMode mode)
{
    QStringList frames;
    if (mode == DogMode::sniffing) {
        for (int i = 0; i <= 7; ++i)
            frames.append(QStringLiteral("DogSniff") + QString::number(i));
    } else {
        for (int i = 1; i <= 6; ++i)
            frames.append(QStringLiteral("DogClean") + QString::number(i));
    }
    return frames;
}

int dogFrameIndex(DogMode mode, double t, bool reducesMotion)
{
    const auto count = static_cast<long long>(dogFrames(mode).size());
    const double product = t * framesPerSecond(mode);
    if (reducesMotion || !std::isfinite(product))
        return 0;
    // Toward zero first, then reduced; a time before the reference date
    // counts backwards through the frames instead of giving a negative index.
    const double whole = std::trunc(product);
    // Reduced while still a double, as a huge value would not fit an integer. fmod keeps the sign:
    // sniffing at -0.5 s gives -3.5, then -3, and adding 8 selects frame 5.
    const double limited = std::fmod(whole, static_cast<double>(count));
    const auto index = static_cast<long long>(limited);
    return static_cast<int>(index < 0 ? index + count : index);
}

QString dogFrameName(DogMode mode, double t, bool reducesMotion)
{
    return dogFrames(mode).at(dogFrameIndex(mode, t, reducesMotion));
}

QSizeF dogFrameSize(DogMode mode)
{
    return mode == DogMode::sniffing ? QSizeF(175.674, 121.049) : QSizeF(176.175, 129.6);
}

QString dogAccessibleName(DogMode mode)
{
    return mode == DogMode::sniffing ? translated("Vexo the puppy is sniffing out junk")
                                     : translated("Vexo the puppy is burying the junk");
}

FaceWobble faceWobble(double t, bool reducesMotion)
{
    if (reducesMotion)
        return {};
    // The scale swings between 0.985 and 1.015 about every 2.9 seconds, the tilt 2 degrees either
    // way about every 7.
    return { 1 + 0.015 * std::sin(2.2 * t), 2 * std::sin(0.9 * t) };
}

// Both poses turn and scale about the same pivot, so the shift is linear in position and no point
// inside the image moves farther than the farthest corner.
double faceMovement(const FaceWobble& from, const FaceWobble& to)
{
    constexpr double degrees = 3.14159265358979323846 / 180;
    const auto place = [](const FaceWobble& pose, double x, double y) {
        const double angle = pose.angle * degrees;
        return std::pair { pose.scale * (x * std::cos(angle) - y * std::sin(angle)),
            pose.scale * (x * std::sin(angle) + y * std::cos(angle)) };
    };
    // The corners, from the pivot at the bottom centre, y up.
    const double half = faceImageSize.width() / 2;
    const double height = faceImageSize.height();
    double farthest = 0;
    for (const auto& [x, y] : { std::pair { -half, height }, { half, height }, { -half, 0.0 }, { half, 0.0 } }) {
        const auto [x0, y0] = place(from, x, y);
        const auto [x1, y1] = place(to, x, y);
        farthest = std::max(farthest, std::hypot(x1 - x0, y1 - y0));
    }
    return farthest;
}

int faceFrameDelay(double t, double threshold, int frameMilliseconds, int longestMilliseconds)
{
    const FaceWobble now = faceWobble(t, false);
    int delay = frameMilliseconds;
    // Compares with the pose at t, not the previous step, so slow drift adds up. frameMilliseconds
    // must be above 0 for the delay to grow.
    while (delay < longestMilliseconds && faceMovement(now, faceWobble(t + delay / 1000.0, false)) < threshold)
        delay += frameMilliseconds;
    // The last step can overshoot: steps of 16 with a limit of 100 reach 112, which becomes 100.
    return std::min(delay, longestMilliseconds);
}

QString faceAccessibleName()
{
    return translated("Vexo the puppy");
}

} // namespace vexo::ui
