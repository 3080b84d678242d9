/*
 * Hashes all the fields that the defaulted equality compares, guard decision included, so equal
 * candidates give equal hashes.
 */
#include "core/engine/apps/LeftoverCandidate.h"

#include "core/format/Hashing.h"

std::size_t std::hash<vexo::LeftoverCandidate>::operator()(const vexo::LeftoverCandidate& candidate) const noexcept
{
    return vexo::hashValues(candidate.url, candidate.ruleLabel, candidate.confidence, candidate.access,
        candidate.byteCount, candidate.fileCount, candidate.isDirectory, candidate.modifiedAt, candidate.decision);
}
