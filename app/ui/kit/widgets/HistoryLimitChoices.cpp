#include "app/ui/kit/widgets/HistoryLimitChoices.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace vexo::ui {

std::optional<int> historyLimitIndex(int limit)
{
    const auto found = std::find(historyLimitChoices.begin(), historyLimitChoices.end(), limit);
    if (found == historyLimitChoices.end())
        return std::nullopt;
    return static_cast<int>(found - historyLimitChoices.begin());
}

void showHistoryLimit(QComboBox& picker, int limit)
{
    // Showing the model's value is not a choice of the user's.
    const QSignalBlocker blocker(picker);
    picker.setCurrentIndex(historyLimitIndex(limit).value_or(-1));
}

} // namespace vexo::ui
