#include "core/status/SystemStatusCoding.h"

#include "core/status/SystemStatusFields.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vexo {

namespace {

using namespace std::string_view_literals;

template <typename Keys> struct KeyTable;

#define VEXO_KEY_TABLE(KEYS, ...)                                                                                      \
    template <> struct KeyTable<KEYS> {                                                                                \
        static constexpr std::array texts = { __VA_ARGS__ };                                                           \
    };

VEXO_KEY_TABLE(SystemStatus::CodingKeys, "collected_at"sv, "host"sv, "platform"sv, "uptime"sv, "uptime_seconds"sv,
    "procs"sv, "hardware"sv, "health_score"sv, "health_score_msg"sv, "cpu"sv, "gpu"sv, "memory"sv, "disks"sv,
    "trash_size"sv, "trash_approx"sv, "network"sv, "batteries"sv, "thermal"sv, "sensors"sv, "top_processes"sv,
    "zombie_count"sv, "process_alerts"sv, "process_stale"sv, "process_collected_at"sv)
VEXO_KEY_TABLE(SystemStatus::Hardware::CodingKeys, "model"sv, "cpu_model"sv, "total_ram"sv, "disk_size"sv,
    "os_version"sv, "refresh_rate"sv)
VEXO_KEY_TABLE(SystemStatus::CPU::CodingKeys, "usage"sv, "per_core"sv, "per_core_estimated"sv, "load1"sv, "load5"sv,
    "load15"sv, "core_count"sv, "logical_cpu"sv, "p_core_count"sv, "e_core_count"sv)
VEXO_KEY_TABLE(
    SystemStatus::GPU::CodingKeys, "name"sv, "usage"sv, "memory_used"sv, "memory_total"sv, "core_count"sv, "note"sv)
VEXO_KEY_TABLE(SystemStatus::Memory::CodingKeys, "used"sv, "total"sv, "available"sv, "used_percent"sv, "swap_used"sv,
    "swap_total"sv, "cached"sv, "pressure"sv)
VEXO_KEY_TABLE(SystemStatus::Disk::CodingKeys, "mount"sv, "device"sv, "used"sv, "total"sv, "used_percent"sv, "fstype"sv,
    "external"sv, "smart_status"sv, "purgeable"sv)
VEXO_KEY_TABLE(SystemStatus::NetworkInterface::CodingKeys, "name"sv, "rx_rate_mbs"sv, "tx_rate_mbs"sv, "ip"sv)
VEXO_KEY_TABLE(SystemStatus::Battery::CodingKeys, "percent"sv, "status"sv, "time_left"sv, "health"sv, "cycle_count"sv,
    "capacity"sv)
VEXO_KEY_TABLE(SystemStatus::Thermal::CodingKeys, "cpu_temp"sv, "gpu_temp"sv, "battery_temp"sv, "fan_speed"sv,
    "fan_count"sv, "system_power"sv, "adapter_power"sv, "battery_power"sv)
VEXO_KEY_TABLE(SystemStatus::Sensor::CodingKeys, "label"sv, "value"sv, "unit"sv, "note"sv)
VEXO_KEY_TABLE(SystemStatus::ProcessSample::CodingKeys, "pid"sv, "ppid"sv, "name"sv, "command"sv, "cpu"sv, "memory"sv,
    "memory_bytes"sv)
VEXO_KEY_TABLE(SystemStatus::ProcessAlert::CodingKeys, "pid"sv, "name"sv, "cpu"sv, "duration"sv, "message"sv)

#undef VEXO_KEY_TABLE

template <typename Keys> std::string_view textOf(Keys key)
{
    return KeyTable<Keys>::texts.at(static_cast<std::size_t>(key));
}

template <typename T> nlohmann::json encodeValue(const T& value);

template <typename T> nlohmann::json encodeValue(const std::vector<T>& values)
{
    auto array = nlohmann::json::array();
    for (const auto& value : values) {
        array.push_back(encodeValue(value));
    }
    return array;
}

template <typename T> nlohmann::json encodeValue(const T& value)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else {
        return encodeStatusRecord(value);
    }
}

// Reads one value; false when it has the wrong type. Numbers must be exact
// for integer fields (no silent truncation of 1.5 into 1).
template <typename T> bool decodeValue(const nlohmann::json& json, T& out);

template <typename T> bool decodeValue(const nlohmann::json& json, std::vector<T>& out)
{
    if (!json.is_array()) {
        return false;
    }
    out.clear();
    for (const auto& element : json) {
        T value {};
        if (!decodeValue(element, value)) {
            return false;
        }
        out.push_back(std::move(value));
    }
    return true;
}

template <typename T> bool decodeValue(const nlohmann::json& json, T& out)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return false;
        }
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return false;
        }
        out = json.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return false;
        }
        out = json.get<T>();
    } else if constexpr (std::is_unsigned_v<T>) {
        if (json.is_number_unsigned()) {
            out = json.get<T>();
        } else if (json.is_number_integer() && json.get<std::int64_t>() >= 0) {
            out = static_cast<T>(json.get<std::int64_t>());
        } else {
            return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                return false;
            }
            out = static_cast<T>(json.get<std::uint64_t>());
        } else if (json.is_number_integer()) {
            out = json.get<T>();
        } else {
            return false;
        }
    } else {
        auto record = decodeStatusRecord<T>(json);
        if (!record) {
            return false;
        }
        out = std::move(*record);
    }
    return true;
}

} // namespace

std::string_view keyText(SystemStatus::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Hardware::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::CPU::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::GPU::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Memory::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Disk::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::NetworkInterface::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Battery::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Thermal::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::Sensor::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::ProcessSample::CodingKeys key)
{
    return textOf(key);
}
std::string_view keyText(SystemStatus::ProcessAlert::CodingKeys key)
{
    return textOf(key);
}

template <typename Keys> std::optional<Keys> codingKey(std::string_view text)
{
    const auto& texts = KeyTable<Keys>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text) {
            return static_cast<Keys>(index);
        }
    }
    return std::nullopt;
}

template <typename Record> nlohmann::json encodeStatusRecord(const Record& record)
{
    auto object = nlohmann::json::object();
    statusfields::forEachField(record, [&](auto key, const auto& field) {
        if (field) {
            object[std::string(textOf(key))] = encodeValue(*field);
        }
    });
    return object;
}

template <typename Record> std::optional<Record> decodeStatusRecord(const nlohmann::json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    Record record;
    bool isValid = true;
    statusfields::forEachField(record, [&](auto key, auto& field) {
        const auto found = value.find(std::string(textOf(key)));
        if (!isValid || found == value.end() || found->is_null()) {
            return;
        }
        typename std::remove_reference_t<decltype(field)>::value_type decoded {};
        if (decodeValue(*found, decoded)) {
            field = std::move(decoded);
        } else {
            isValid = false;
        }
    });
    return isValid ? std::optional<Record>(std::move(record)) : std::nullopt;
}

#define VEXO_STATUS_RECORD(RECORD)                                                                                     \
    template std::optional<RECORD::CodingKeys> codingKey<RECORD::CodingKeys>(std::string_view);                        \
    template nlohmann::json encodeStatusRecord<RECORD>(const RECORD&);                                                 \
    template std::optional<RECORD> decodeStatusRecord<RECORD>(const nlohmann::json&);

VEXO_STATUS_RECORD(SystemStatus)
VEXO_STATUS_RECORD(SystemStatus::Hardware)
VEXO_STATUS_RECORD(SystemStatus::CPU)
VEXO_STATUS_RECORD(SystemStatus::GPU)
VEXO_STATUS_RECORD(SystemStatus::Memory)
VEXO_STATUS_RECORD(SystemStatus::Disk)
VEXO_STATUS_RECORD(SystemStatus::NetworkInterface)
VEXO_STATUS_RECORD(SystemStatus::Battery)
VEXO_STATUS_RECORD(SystemStatus::Thermal)
VEXO_STATUS_RECORD(SystemStatus::Sensor)
VEXO_STATUS_RECORD(SystemStatus::ProcessSample)
VEXO_STATUS_RECORD(SystemStatus::ProcessAlert)

#undef VEXO_STATUS_RECORD

} // namespace vexo
