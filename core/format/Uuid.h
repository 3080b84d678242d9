#pragma once

// Qt's moc (6.4) fails on <compare> when it is the first standard header it
// reads, as it is for a Qt class whose header begins with this one.
#include <cstddef>

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// A 128-bit identifier for list items and history entries. Its text form is
// the usual 8-4-4-4-12 hexadecimal form in upper case, e.g.
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
struct Uuid {
    std::array<std::uint8_t, 16> bytes {};

    // A new random (version 4) identifier.
    static Uuid random();

    // Reads the 8-4-4-4-12 form in either letter case; absent for anything else.
    static std::optional<Uuid> fromText(std::string_view text);

    std::string text() const;

    friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

} // namespace vexo

template <>
struct std::hash<vexo::Uuid> {
    std::size_t operator()(const vexo::Uuid& uuid) const noexcept;
};
