#pragma once

#include <QDateTime>

#include <chrono>

namespace vexo {

// The engine's form of a moment of the model's clock.
inline std::chrono::system_clock::time_point toTimePoint(const QDateTime& moment)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(moment.toMSecsSinceEpoch()));
}

} // namespace vexo
