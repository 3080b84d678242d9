#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vexo::ui {

// The two animations of the puppy in the ring.
enum class DogMode { sniffing, burying };

// Frames per second: 7 sniffing, 8 burying.
int framesPerSecond(DogMode mode);
// "DogSniff0" … "DogSniff7", or "DogClean1" … "DogClean6".
QStringList dogFrames(DogMode mode);
// truncate(t × fps) mod the frame count; 0 with reduced motion, so the first
// frame stands still. t is in seconds since 2001-01-01 UTC.
int dogFrameIndex(DogMode mode, double t, bool reducesMotion);
QString dogFrameName(DogMode mode, double t, bool reducesMotion);
// The size a frame is drawn at, centred over the shared bottom edge.
QSizeF dogFrameSize(DogMode mode);
// Both modes fill the same outer frame, so swapping them moves nothing.
inline constexpr QSizeF dogOuterSize { 176, 130 };
QString dogAccessibleName(DogMode mode);

// The resting face: drawn at 166 × 142 in a 176 × 150 frame, breathing and
// swaying about its bottom centre.
inline constexpr QSizeF faceImageSize { 166, 142 };
inline constexpr QSizeF faceOuterSize { 176, 150 };

struct FaceWobble {
    double scale = 1;
    // Degrees, clockwise.
    double angle = 0;

    bool operator==(const FaceWobble&) const = default;
};

// Scale 1 + 0.015 sin(2.2 t) and angle 2 sin(0.9 t); still with reduced motion.
FaceWobble faceWobble(double t, bool reducesMotion);

// How far, in the face's own points, any corner of the face lies apart in
// the two poses (both pivot on its bottom centre).
double faceMovement(const FaceWobble& from, const FaceWobble& to);
// The milliseconds from t until the face has moved at least `threshold`
// points from where it is at t, in whole frames of `frameMilliseconds`, at
// most `longestMilliseconds`: the wobble slows to a stop at each turn, and
// a frame that would look the same as the last is not worth drawing.
int faceFrameDelay(double t, double threshold, int frameMilliseconds, int longestMilliseconds);
QString faceAccessibleName();

} // namespace vexo::ui
