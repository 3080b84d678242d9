#pragma once

#include "core/status/SystemStatus.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// The keyed exchange form of a status: snake-case keys, a key written only for
// a present field, a missing (or null) key read as an absent field.
namespace vexo {

std::string_view keyText(SystemStatus::CodingKeys key);
std::string_view keyText(SystemStatus::Hardware::CodingKeys key);
std::string_view keyText(SystemStatus::CPU::CodingKeys key);
std::string_view keyText(SystemStatus::GPU::CodingKeys key);
std::string_view keyText(SystemStatus::Memory::CodingKeys key);
std::string_view keyText(SystemStatus::Disk::CodingKeys key);
std::string_view keyText(SystemStatus::NetworkInterface::CodingKeys key);
std::string_view keyText(SystemStatus::Battery::CodingKeys key);
std::string_view keyText(SystemStatus::Thermal::CodingKeys key);
std::string_view keyText(SystemStatus::Sensor::CodingKeys key);
std::string_view keyText(SystemStatus::ProcessSample::CodingKeys key);
std::string_view keyText(SystemStatus::ProcessAlert::CodingKeys key);

// The key of a key text; absent for any other text.
// Example: codingKey<SystemStatus::CPU::CodingKeys>("per_core").
template <typename Keys> std::optional<Keys> codingKey(std::string_view text);

// Record is SystemStatus or one of its nested records.
template <typename Record> nlohmann::json encodeStatusRecord(const Record& record);

// Absent when the value is not an object or a present key holds a value of
// the wrong type.
template <typename Record> std::optional<Record> decodeStatusRecord(const nlohmann::json& value);

} // namespace vexo
