#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vexo::ui {

// The byte texts of the screens, all made by core/format's one formatter.

// "—" (em dash), shown for a missing value.
QString missingValueText();

// Units bytes to TB, adaptive precision; below 1 shows "0".
QString standardByteText(std::int64_t bytes);
// The same, with "—" when the value is missing.
QString standardByteText(std::optional<std::int64_t> bytes);

// The file manager's form with every unit; "—" when the value is missing,
// zero or negative (the screens that use it never show a zero size).
QString fileByteText(std::optional<std::int64_t> bytes);

// The scaled size of one item: bytes and KB below 1,000,000 bytes, MB below
// 1,000,000,000 bytes, GB above; zero reads "Zero KB".
QString itemSizeText(std::int64_t bytes);

} // namespace vexo::ui
