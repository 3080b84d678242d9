/*
 * Compares and mixes colours for pixel checks.
 */
#include "ui/harness/Pixels.h"

#include <cstdlib>

namespace vexo::uitest {

// Alpha is not compared.
bool isNear(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// White at half opacity over black gives about 0.5 in each channel; the result is opaque.
QColor blended(const QColor& top, const QColor& bottom)
{
    const float alpha = top.alphaF();
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha),
        top.greenF() * alpha + bottom.greenF() * (1 - alpha), top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

} // namespace vexo::uitest
