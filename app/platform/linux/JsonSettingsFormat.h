#pragma once

#include <QByteArray>
#include <QSettings>

#include <optional>

namespace vexo::JsonSettingsFormat {

// The settings file format: one JSON object, a member per key, keys sorted.
// Unlike the INI format it keeps each value's type: true and false read back
// as Booleans, whole numbers as 64-bit integers, other numbers as doubles,
// texts as texts (so "30" stays a text) and arrays as lists; null members are
// left out.

// The format registered with QSettings, under the file extension "json".
// Registered on first use; GUI thread.
QSettings::Format format();

// The two halves, for tests: absent when the text is not a JSON object.
std::optional<QSettings::SettingsMap> parse(const QByteArray& json);
QByteArray serialize(const QSettings::SettingsMap& values);

} // namespace vexo::JsonSettingsFormat
