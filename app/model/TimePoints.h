#pragma once

#include <QDateTime>

#include <chrono>

namespace vexo {

// The engine's form of a moment of the model's clock.
inline std::chrono::system_clock::time_point toTimePoint(const QDateTime& moment)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(moment.toMSecsSinceEpoch()));
}

// The model's form of an engine moment, in local time.
inline QDateTime fromTimePoint(std::chrono::system_clock::time_point moment)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count());
}

} // namespace vexo
