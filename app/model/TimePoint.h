#pragma once

#include <QDateTime>

#include <chrono>

namespace vexo {

// The model's dates as the engine and the history file take them (whole
// milliseconds).
inline std::chrono::system_clock::time_point timePoint(const QDateTime& date)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(date.toMSecsSinceEpoch())));
}

} // namespace vexo
