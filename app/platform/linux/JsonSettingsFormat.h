#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace vexo::JsonSettingsFormat {

// The settings file format: one JSON object, a member per key, keys sorted.
// Unlike the INI format it keeps each value's type: true and false read back
// as Booleans, whole numbers as 64-bit integers, other numbers as doubles,
// texts as texts (so "30" stays a text) and arrays as lists; null members are
// left out.

// The settings store's read and write: absent when the text is not a JSON
// object.
std::optional<QVariantMap> parse(const QByteArray& json);
QByteArray serialize(const QVariantMap& values);

} // namespace vexo::JsonSettingsFormat
