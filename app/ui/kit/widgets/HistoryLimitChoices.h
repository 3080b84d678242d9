#pragma once

#include <array>
#include <optional>

class QComboBox;

namespace vexo::ui {

// The run limits the History screen and the settings window offer.
inline constexpr std::array<int, 5> historyLimitChoices { 10, 25, 50, 100, 200 };

// The position of a limit among the choices; none for a limit stored
// elsewhere that is not one of them.
std::optional<int> historyLimitIndex(int limit);

// Marks the limit's entry in a picker of the choices, or none.
void showHistoryLimit(QComboBox& picker, int limit);

} // namespace vexo::ui
