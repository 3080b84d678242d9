/*
 * Small stateless decisions shared by widgets: which symbol and colour a message kind gets, how
 * wide a proportion bar's fill is, and what a card's header shows.
 */
#include "app/ui/kit/widgets/ComponentRules.h"

#include <algorithm>
#include <cmath>

namespace vexo::ui {

InlineMessageLook inlineMessageLook(InlineMessageKind kind)
{
    switch (kind) {
    case InlineMessageKind::error:
        return { QStringLiteral("exclamationmark.triangle.fill"), ThemeColor::red };
    case InlineMessageKind::warning:
        return { QStringLiteral("exclamationmark.circle.fill"), ThemeColor::orange };
    case InlineMessageKind::success:
        return { QStringLiteral("checkmark.circle.fill"), ThemeColor::green };
    case InlineMessageKind::info:
        // Info leaves the switch for the final return, so a value outside the enum gets that look
        // too.
        break;
    }
    return { QStringLiteral("info.circle.fill"), ThemeColor::accent };
}

double clampedFraction(double fraction)
{
    // NaN needs its own test: it compares false with everything and would pass through std::min
    // unchanged.
    if (std::isnan(fraction) || fraction <= 0)
        return 0;
    return std::min(fraction, 1.0);
}

// At width 200, 0.25 gives 50, while 0.005 gives 1 and is raised to 2.
double proportionFillWidth(double fraction, double width) { return std::max(2.0, width * clampedFraction(fraction)); }

bool cardShowsHeader(bool hasTitle, bool hasAccessory) { return hasTitle || hasAccessory; }

QString cardHeaderSymbol(const std::optional<QString>& systemImage)
{
    return systemImage.value_or(QStringLiteral("circle.dashed"));
}

} // namespace vexo::ui
