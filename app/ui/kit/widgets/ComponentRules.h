#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QString>

#include <optional>

namespace vexo::ui {

enum class InlineMessageKind { error, warning, success, info };

struct InlineMessageLook {
    QString symbol;
    ThemeColor color;
};

// The symbol and colour of each kind of banner.
InlineMessageLook inlineMessageLook(InlineMessageKind kind);

// A fraction kept to 0…1: 0 when it is 0 or less or not a number, 1 above 1.
double clampedFraction(double fraction);

// The fill of a proportion bar of the given width: never narrower than 2, so
// an empty share still shows.
double proportionFillWidth(double fraction, double width);

// A card shows its header row only with a title or an accessory.
bool cardShowsHeader(bool hasTitle, bool hasAccessory);

// The symbol before a card's title: its own, else a dashed circle.
QString cardHeaderSymbol(const std::optional<QString>& systemImage);

} // namespace vexo::ui
