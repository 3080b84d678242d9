#pragma once

#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/engine/guard/EngineGuard.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vexo::EngineCleaner {

// Called once per outcome, on the calling thread, with the plan it belongs to,
// the outcome, its 1-based number among the plan's removable items and their
// count.
using PrivilegedProgressHandler = std::function<void(
    const EnginePlan& plan, const EngineRemovalOutcome& outcome, std::int64_t number, std::int64_t total)>;

// Carries out the plans of the targets that need administrator rights, all in
// one run of the administrator step (one password prompt). Every removable
// item is put to the guard again and to the direct-child rule of the runner's
// roots; only items that pass both are sent. Returns one report per plan, in
// plan order. Synchronous: it blocks for the whole step, prompt included.
std::vector<EngineCleanReport> executePrivileged(const std::vector<EnginePlan>& plans, const EngineGuard& guard,
    const PrivilegedRemovalRunner& runner, const std::function<bool()>& isCancelled,
    const PrivilegedProgressHandler& onProgress = {});

} // namespace vexo::EngineCleaner
