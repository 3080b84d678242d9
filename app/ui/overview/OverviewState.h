#pragma once

#include "core/status/SystemStatus.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vexo::ui::overview {

// Everything the Overview shows, as the model publishes it.
struct OverviewState {
    std::optional<SystemStatus> status;
    std::optional<QString> statusError;
    bool isLoadingStatus = false;
    bool isRunning = false;
    std::optional<qint64> freeSpaceBytes;
    std::optional<qint64> capacityBytes;

    bool operator==(const OverviewState&) const = default;
};

} // namespace vexo::ui::overview
