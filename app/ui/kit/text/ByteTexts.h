#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vexo::ui {

// The byte texts of the screens, all made by core/format's one formatter.

// The text with a no-break space between each number and the word after it
// ("159.9 MB", "12 items", "Zero KB"), so a shown size or count never wraps
// between the two; TextLabel shows every text so. Exports and logs keep plain
// spaces.
QString withUnitsKept(const QString& text);

// "—" (em dash), shown for a missing value.
QString missingValueText();

// Units bytes to TB, adaptive precision; below 1 shows the formatter's zero
// with its unit, "Zero KB", never a bare "0".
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
