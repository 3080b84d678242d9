#pragma once

#include <QByteArray>

#include <ctime>

namespace vexo::uitest {

// Puts the process in another time zone until it goes out of scope. The
// screens' tests start in UTC (see main.cpp).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", previous_);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray previous_;
};

} // namespace vexo::uitest
