#include "app/ui/home/Bounce.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo::ui {

namespace {
constexpr double bounceDepth = 0.16;
}

double bounceScale(double seconds)
{
    if (seconds <= 0 || seconds >= bounceSeconds)
        return 1;
    // Down and back once; the spring's overshoot above 1 is left out.
    return std::min(1.0,
        1 - bounceDepth * std::sin(2 * std::numbers::pi * seconds / bounceSeconds) * std::exp(-4 * seconds));
}

} // namespace vexo::ui
