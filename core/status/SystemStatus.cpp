#include "core/status/SystemStatus.h"

#include "core/format/Hashing.h"
#include "core/format/Uuid.h"
#include "core/status/SystemStatusFields.h"

#include <charconv>
#include <functional>

namespace vexo {

namespace {

// The shortest text that reads back as the same double, with at least one
// fractional digit for whole numbers ("85.0").
std::string decimalText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        text += ".0";
    }
    return text;
}

template <typename Record> std::size_t hashRecord(const Record& record)
{
    std::size_t seed = 0;
    statusfields::forEachField(record, [&](auto, const auto& field) { hashMix(seed, hashOf(field)); });
    return seed;
}

} // namespace

std::string SystemStatus::Disk::id() const
{
    if (mount) {
        return *mount;
    }
    return device ? *device : Uuid::random().text();
}

std::string SystemStatus::NetworkInterface::id() const
{
    return name ? *name : Uuid::random().text();
}

std::string SystemStatus::Battery::id() const
{
    return status.value_or("battery") + "-" + decimalText(percent.value_or(0));
}

std::string SystemStatus::Sensor::id() const
{
    return label.value_or("") + "-" + decimalText(value.value_or(0));
}

std::int64_t SystemStatus::ProcessSample::id() const
{
    return pid.value_or(0);
}

std::string SystemStatus::ProcessAlert::id() const
{
    return std::to_string(pid.value_or(0)) + "-" + name.value_or("");
}

std::size_t hashValue(const SystemStatus& status)
{
    return hashRecord(status);
}
std::size_t hashValue(const SystemStatus::Hardware& hardware)
{
    return hashRecord(hardware);
}
std::size_t hashValue(const SystemStatus::CPU& cpu)
{
    return hashRecord(cpu);
}
std::size_t hashValue(const SystemStatus::GPU& gpu)
{
    return hashRecord(gpu);
}
std::size_t hashValue(const SystemStatus::Memory& memory)
{
    return hashRecord(memory);
}
std::size_t hashValue(const SystemStatus::Disk& disk)
{
    return hashRecord(disk);
}
std::size_t hashValue(const SystemStatus::NetworkInterface& interface)
{
    return hashRecord(interface);
}
std::size_t hashValue(const SystemStatus::Battery& battery)
{
    return hashRecord(battery);
}
std::size_t hashValue(const SystemStatus::Thermal& thermal)
{
    return hashRecord(thermal);
}
std::size_t hashValue(const SystemStatus::Sensor& sensor)
{
    return hashRecord(sensor);
}
std::size_t hashValue(const SystemStatus::ProcessSample& process)
{
    return hashRecord(process);
}
std::size_t hashValue(const SystemStatus::ProcessAlert& alert)
{
    return hashRecord(alert);
}

} // namespace vexo
