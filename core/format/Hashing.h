#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace vexo {

// Folds one hash into a running seed (the usual golden-ratio combine step).
constexpr void hashMix(std::size_t& seed, std::size_t value) noexcept
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

namespace hashing {

template <typename T> inline constexpr bool isOptional = false;
template <typename T> inline constexpr bool isOptional<std::optional<T>> = true;

template <typename T> inline constexpr bool isVector = false;
template <typename T> inline constexpr bool isVector<std::vector<T>> = true;

template <typename T> inline constexpr bool isTimePoint = false;
template <typename Clock, typename Duration>
inline constexpr bool isTimePoint<std::chrono::time_point<Clock, Duration>> = true;

} // namespace hashing

// The hash of one field value. An absent optional hashes apart from every
// present one (including an empty text or list); a list hashes its length and
// each element in order; a time point hashes its tick count. Records without a
// std::hash specialisation can provide a free hashValue found by
// argument-dependent lookup.
template <typename T> std::size_t hashOf(const T& value) noexcept
{
    if constexpr (hashing::isOptional<T>) {
        return value ? hashOf(*value) + 1 : 0;
    } else if constexpr (hashing::isVector<T>) {
        std::size_t seed = value.size();
        for (const auto& element : value) {
            hashMix(seed, hashOf(element));
        }
        return seed;
    } else if constexpr (hashing::isTimePoint<T>) {
        return std::hash<typename T::rep> {}(value.time_since_epoch().count());
    } else if constexpr (requires { hashValue(value); }) {
        return hashValue(value);
    } else {
        return std::hash<T> {}(value);
    }
}

// The combined hash of several field values, in order.
template <typename First, typename... Rest>
std::size_t hashValues(const First& first, const Rest&... rest) noexcept
{
    std::size_t seed = hashOf(first);
    (hashMix(seed, hashOf(rest)), ...);
    return seed;
}

} // namespace vexo
