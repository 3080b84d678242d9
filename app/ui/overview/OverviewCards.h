#pragma once

#include "app/ui/overview/OverviewCardRules.h"

#include <QString>

#include <optional>
#include <vector>

namespace vexo::ui {
class Card;
}

// The detail cards, each built whole from its rule's content. Every function
// answers null when its card is not shown (no data, or an empty list).
namespace vexo::ui::overview {

Card* makeHeavyProcessesCard(const std::vector<AlertRowContent>& rows);
Card* makeHardwareCard(const std::optional<std::vector<DetailLine>>& rows);
Card* makeDisksCard(const std::vector<DiskBlockContent>& blocks);
Card* makeTopProcessesCard(const std::vector<ProcessRowContent>& rows, const std::optional<QString>& accessory);
Card* makeTemperatureCard(const std::optional<std::vector<DetailLine>>& rows);
Card* makeBatteryCard(const std::optional<std::vector<DetailLine>>& rows);
Card* makeNetworkCard(const std::vector<InterfaceBlockContent>& blocks);

} // namespace vexo::ui::overview
