#pragma once

#include <QByteArray>

#include <optional>

namespace vexo {
class UserDefaults;
}

namespace vexo::ui {

// Linux offers no reduce-motion setting to read, so the program keeps its
// own: a user-defaults key, and an environment variable that overrides it
// ("1", "true", "yes" or "on" to reduce; "0", "false", "no" or "off" not to).
inline constexpr const char* reduceMotionSettingKey = "reduceMotion";
inline constexpr const char* reduceMotionEnvironmentVariable = "VEXO_REDUCE_MOTION";

bool reducesMotion(const QByteArray& environmentValue, std::optional<bool> storedSetting);
// Reads the environment variable of the running process and the setting.
bool reducesMotion(const UserDefaults& defaults);

} // namespace vexo::ui
