#pragma once

#include <QDateTime>

namespace vexo {

// The current time, as a local date and time. Any thread may ask.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace vexo
