#pragma once

#include <QColor>

// Helpers for tests that sample a few pixels of a painted widget.
namespace vexo::uitest {

// True when the colours differ by at most `tolerance` in each channel.
bool isNear(const QColor& actual, const QColor& expected, int tolerance = 6);

// `top` laid over the opaque `bottom` at its own opacity.
QColor blended(const QColor& top, const QColor& bottom);

} // namespace vexo::uitest
