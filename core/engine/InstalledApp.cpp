/*
 * Hashes an InstalledApp by folding every field into one seed, so the hash covers the same fields
 * as the defaulted equality.
 */
#include "core/engine/InstalledApp.h"

namespace {

void mix(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t hashOf(const std::optional<std::string>& text)
{
    // Adding 1 keeps a present text whose hash is 0 apart from an absent one, which gives 0.
    return text ? std::hash<std::string> {}(*text) + 1 : 0;
}

} // namespace

std::size_t std::hash<vexo::InstalledApp>::operator()(const vexo::InstalledApp& app) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(app.id);
    mix(seed, std::hash<std::string> {}(app.url));
    mix(seed, std::hash<std::string> {}(app.name));
    mix(seed, hashOf(app.bundleID));
    mix(seed, hashOf(app.version));
    mix(seed, std::hash<std::int64_t> {}(app.byteCount));
    mix(seed, std::hash<bool> {}(app.isSystemOwned));
    mix(seed,
        app.lastUsedAt ? std::hash<std::chrono::system_clock::rep> {}(app.lastUsedAt->time_since_epoch().count()) + 1
                       : 0);
    return seed;
}
