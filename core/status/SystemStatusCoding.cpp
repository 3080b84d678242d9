#include "core/status/SystemStatusCoding.h"

#include "core/status/SystemStatusFields.h"

#include <array>
#include <cstdint>

namespace vexo {

namespace {

template <typename Keys>
struct KeyTable;

#define VEXO_KEY_TABLE(KEYS, ...)                                                                              \
    template <>                                                                                                \
    struct KeyTable<KEYS> {                                                                                    \
        static constexpr std::array texts = { __VA_ARGS__ };                                                   \
    };

VEXO_KEY_TABLE(SystemStatus::CodingKeys, std::string_view("collected_at"), std::string_view("host"),
    std::string_view("platform"), std::string_view("uptime"), std::string_view("uptime_seconds"),
    std::string_view("procs"), std::string_view("hardware"), std::string_view("health_score"),
    std::string_view("health_score_msg"), std::string_view("cpu"), std::string_view("gpu"),
    std::string_view("memory"), std::string_view("disks"), std::string_view("trash_size"),
    std::string_view("trash_approx"), std::string_view("network"), std::string_view("batteries"),
    std::string_view("thermal"), std::string_view("sensors"), std::string_view("top_processes"),
    std::string_view("zombie_count"), std::string_view("process_alerts"), std::string_view("process_stale"),
    std::string_view("process_collected_at"))
VEXO_KEY_TABLE(SystemStatus::Hardware::CodingKeys, std::string_view("model"), std::string_view("cpu_model"),
    std::string_view("total_ram"), std::string_view("disk_size"), std::string_view("os_version"),
    std::string_view("refresh_rate"))
VEXO_KEY_TABLE(SystemStatus::CPU::CodingKeys, std::string_view("usage"), std::string_view("per_core"),
    std::string_view("per_core_estimated"), std::string_view("load1"), std::string_view("load5"),
    std::string_view("load15"), std::string_view("core_count"), std::string_view("logical_cpu"),
    std::string_view("p_core_count"), std::string_view("e_core_count"))
VEXO_KEY_TABLE(SystemStatus::GPU::CodingKeys, std::string_view("name"), std::string_view("usage"),
    std::string_view("memory_used"), std::string_view("memory_total"), std::string_view("core_count"),
    std::string_view("note"))
VEXO_KEY_TABLE(SystemStatus::Memory::CodingKeys, std::string_view("used"), std::string_view("total"),
    std::string_view("available"), std::string_view("used_percent"), std::string_view("swap_used"),
    std::string_view("swap_total"), std::string_view("cached"), std::string_view("pressure"))
VEXO_KEY_TABLE(SystemStatus::Disk::CodingKeys, std::string_view("mount"), std::string_view("device"),
    std::string_view("used"), std::string_view("total"), std::string_view("used_percent"),
    std::string_view("fstype"), std::string_view("external"), std::string_view("smart_status"),
    std::string_view("purgeable"))
VEXO_KEY_TABLE(SystemStatus::NetworkInterface::CodingKeys, std::string_view("name"),
    std::string_view("rx_rate_mbs"), std::string_view("tx_rate_mbs"), std::string_view("ip"))
VEXO_KEY_TABLE(SystemStatus::Battery::CodingKeys, std::string_view("percent"), std::string_view("status"),
    std::string_view("time_left"), std::string_view("health"), std::string_view("cycle_count"),
    std::string_view("capacity"))
VEXO_KEY_TABLE(SystemStatus::Thermal::CodingKeys, std::string_view("cpu_temp"), std::string_view("gpu_temp"),
    std::string_view("battery_temp"), std::string_view("fan_speed"), std::string_view("fan_count"),
    std::string_view("system_power"), std::string_view("adapter_power"), std::string_view("battery_power"))
VEXO_KEY_TABLE(SystemStatus::Sensor::CodingKeys, std::string_view("label"), std::string_view("value"),
    std::string_view("unit"), std::string_view("note"))
VEXO_KEY_TABLE(SystemStatus::ProcessSample::CodingKeys, std::string_view("pid"), std::string_view("ppid"),
    std::string_view("name"), std::string_view("command"), std::string_view("cpu"), std::string_view("memory"),
    std::string_view("memory_bytes"))
VEXO_KEY_TABLE(SystemStatus::ProcessAlert::CodingKeys, std::string_view("pid"), std::string_view("name"),
    std::string_view("cpu"), std::string_view("duration"), std::string_view("message"))

#undef VEXO_KEY_TABLE

template <typename Keys>
std::string_view textOf(Keys key)
{
    return KeyTable<Keys>::texts.at(static_cast<std::size_t>(key));
}

template <typename T>
nlohmann::json encodeValue(const T& value);

template <typename T>
nlohmann::json encodeValue(const std::vector<T>& values)
{
    auto array = nlohmann::json::array();
    for (const auto& value : values) {
        array.push_back(encodeValue(value));
    }
    return array;
}

template <typename T>
nlohmann::json encodeValue(const T& value)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else {
        return encodeStatusRecord(value);
    }
}

// Reads one value; false when it has the wrong type. Numbers must be exact
// for integer fields (no silent truncation of 1.5 into 1).
template <typename T>
bool decodeValue(const nlohmann::json& json, T& out);

template <typename T>
bool decodeValue(const nlohmann::json& json, std::vector<T>& out)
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

template <typename T>
bool decodeValue(const nlohmann::json& json, T& out)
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

std::string_view keyText(SystemStatus::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Hardware::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::CPU::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::GPU::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Memory::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Disk::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::NetworkInterface::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Battery::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Thermal::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::Sensor::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::ProcessSample::CodingKeys key) { return textOf(key); }
std::string_view keyText(SystemStatus::ProcessAlert::CodingKeys key) { return textOf(key); }

template <typename Keys>
std::optional<Keys> codingKey(std::string_view text)
{
    const auto& texts = KeyTable<Keys>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text) {
            return static_cast<Keys>(index);
        }
    }
    return std::nullopt;
}

template <typename Record>
nlohmann::json encodeStatusRecord(const Record& record)
{
    auto object = nlohmann::json::object();
    statusfields::forEachField(record, [&](auto key, const auto& field) {
        if (field) {
            object[std::string(textOf(key))] = encodeValue(*field);
        }
    });
    return object;
}

template <typename Record>
std::optional<Record> decodeStatusRecord(const nlohmann::json& value)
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

#define VEXO_STATUS_RECORD(RECORD)                                                                             \
    template std::optional<RECORD::CodingKeys> codingKey<RECORD::CodingKeys>(std::string_view);               \
    template nlohmann::json encodeStatusRecord<RECORD>(const RECORD&);                                        \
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
