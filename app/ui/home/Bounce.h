#pragma once

namespace vexo::ui {

// The bounce of a symbol that lands (the home face's seal, the check marks
// of the home face and the removal sheet): a squash that springs back.
inline constexpr double bounceSeconds = 0.5;
// The symbol's scale `seconds` into its bounce: 1 before and after it, never
// above 1, so the symbol never outgrows its box.
double bounceScale(double seconds);

} // namespace vexo::ui
