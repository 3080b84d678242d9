#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace vexo {

// Writes an optional field; an absent value leaves the key out.
template <typename Value>
void putOptional(nlohmann::json& json, const char* key, const std::optional<Value>& value)
{
    if (value) {
        json[key] = *value;
    }
}

// Reads an optional field. A missing key or a null reads as absent; a value of
// the wrong type is a decoding error (nlohmann throws), as it would be for any
// typed decoder.
template <typename Value>
void getOptional(const nlohmann::json& json, const char* key, std::optional<Value>& value)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        value.reset();
        return;
    }
    value = found->template get<Value>();
}

} // namespace vexo
