#include "core/format/ByteText.h"

#include "core/format/Localized.h"

#include <array>
#include <cstddef>
#include <limits>

namespace vexo::format {
namespace {

struct Unit {
    const char* name;
    std::uint64_t size;
    int fractionDigits;
};

// Bytes to TB serve the standard and item texts; the file text also reaches
// PB and EB (an int64 ends below 10 EB).
constexpr std::array<Unit, 7> units { {
    { "bytes", 1, 0 },
    { "KB", 1000ULL, 0 },
    { "MB", 1000ULL * 1000, 1 },
    { "GB", 1000ULL * 1000 * 1000, 2 },
    { "TB", 1000ULL * 1000 * 1000 * 1000, 2 },
    { "PB", 1000ULL * 1000 * 1000 * 1000 * 1000, 2 },
    { "EB", 1000ULL * 1000 * 1000 * 1000 * 1000 * 1000, 2 },
} };
constexpr std::size_t terabytes = 4;

constexpr std::uint64_t pow10(int digits)
{
    std::uint64_t value = 1;
    for (int i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

// The value in the unit, scaled by 10^fractionDigits and rounded half up.
// Integer arithmetic keeps 10^15 and 2^63 exact.
std::uint64_t scaledValue(std::uint64_t bytes, const Unit& unit)
{
    const std::uint64_t step = unit.size / pow10(unit.fractionDigits);
    const std::uint64_t quotient = bytes / step;
    const std::uint64_t remainder = bytes % step;
    return quotient + (remainder * 2 >= step ? 1 : 0);
}

std::string groupedInteger(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + 3 - lead) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string numberText(std::uint64_t scaled, int fractionDigits)
{
    const std::uint64_t divisor = pow10(fractionDigits);
    std::string text = groupedInteger(scaled / divisor);
    if (fractionDigits == 0)
        return text;
    std::string fraction = std::to_string(scaled % divisor);
    fraction.insert(0, static_cast<std::size_t>(fractionDigits) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

// Formats with the units first..last (indices into `units`). The starting unit
// is the largest one the value reaches; when rounding brings it to 1,000 and a
// larger unit is allowed, the larger unit is used instead.
std::string formatIn(std::uint64_t bytes, std::size_t first, std::size_t last)
{
    std::size_t index = first;
    while (index < last && bytes >= units[index + 1].size)
        ++index;
    std::uint64_t scaled = scaledValue(bytes, units[index]);
    while (index < last && scaled >= 1000 * pow10(units[index].fractionDigits)) {
        ++index;
        scaled = scaledValue(bytes, units[index]);
    }
    const Unit& unit = units[index];
    const bool isSingleByte = unit.size == 1 && scaled == 1;
    return numberText(scaled, unit.fractionDigits) + " " + (isSingleByte ? "byte" : unit.name);
}

std::uint64_t magnitude(std::int64_t value)
{
    if (value == std::numeric_limits<std::int64_t>::min())
        return static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

} // namespace

std::string byteText(std::int64_t bytes)
{
    if (bytes < 1)
        return "0";
    return formatIn(static_cast<std::uint64_t>(bytes), 0, terabytes);
}

std::string amountText(std::int64_t bytes)
{
    return bytes < 1 ? localized("Zero KB") : byteText(bytes);
}

std::string fileByteText(std::int64_t bytes)
{
    if (bytes == 0)
        return localized("Zero KB");
    const std::string sign = bytes < 0 ? "-" : "";
    return sign + formatIn(magnitude(bytes), 0, units.size() - 1);
}

std::string itemSizeText(std::int64_t bytes)
{
    if (bytes == 0)
        return localized("Zero KB");
    const std::string sign = bytes < 0 ? "-" : "";
    const std::uint64_t size = magnitude(bytes);
    if (bytes < 1'000'000)
        return sign + formatIn(size, 0, 1);
    if (bytes < 1'000'000'000)
        return sign + formatIn(size, 2, 2);
    return sign + formatIn(size, 3, 3);
}

} // namespace vexo::format
