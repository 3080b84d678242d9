#pragma once

#include <QString>

namespace vexo {

// A run's duration for its closing line: under a second one decimal ("0.4s");
// otherwise whole seconds (halves away from zero) in at most two abbreviated
// units, minutes and seconds below an hour ("1m 5s", "1m"), hours and minutes
// from an hour on ("1h 1m", "1h"); zero units are left out.
QString durationText(double seconds);

} // namespace vexo
