/*
 * Combines a leftover candidate's path, rule label, enum values, sizes, date and guard decision
 * into one hash, starting from the path's hash and mixing in the rest one by one.
 */
#include "core/engine/LeftoverCandidate.h"

namespace {

void mix(std::size_t& seed, std::size_t value)
{
    // The shifted seed makes the result depend on the order of the calls.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::size_t std::hash<vexo::LeftoverCandidate>::operator()(const vexo::LeftoverCandidate& candidate) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(candidate.url);
    mix(seed, std::hash<std::string> {}(candidate.ruleLabel));
    mix(seed, std::hash<int> {}(static_cast<int>(candidate.confidence)));
    mix(seed, std::hash<int> {}(static_cast<int>(candidate.access)));
    mix(seed, std::hash<std::int64_t> {}(candidate.byteCount));
    mix(seed, std::hash<std::int64_t> {}(candidate.fileCount));
    mix(seed, std::hash<bool> {}(candidate.isDirectory));
    // A missing date contributes 0; a present one adds 1 to its hash.
    mix(seed,
        candidate.modifiedAt
            ? std::hash<std::chrono::system_clock::rep> {}(candidate.modifiedAt->time_since_epoch().count()) + 1
            : 0);
    mix(seed, std::hash<vexo::EngineGuard::Decision> {}(candidate.decision));
    return seed;
}
