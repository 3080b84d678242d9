#pragma once

#include "core/engine/clean/EngineScanner.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The scan's measurements, split into starting one on a thread of its own and
// collecting it, so a scan can keep several running while it takes their
// results in listing order.
namespace vexo::EngineScanner::detail {

struct PendingMeasurement;

// What a measurement notes by default: names that say a downloaded model
// (EngineCatalog::suggestsModel) or a Terraform plugin cache may be near, of
// files only.
bool suggestsKeptFile(std::string_view name, bool isDirectory);

// Starts measuring `path` (reclaimable sizes, the settings' entry cap), noting
// names with `noteEntry`. When no thread can be started the walk runs here at
// once, and a Stop still ends it at the next entry.
std::shared_ptr<PendingMeasurement> startMeasurement(const std::string& path, const std::function<bool()>& isCancelled,
    const MeasureSettings& settings, const EntryNoter& noteEntry = suggestsKeptFile);

// Waits in slices for the result: a Stop, or no step for longer than the stall
// limit since the last one, abandons the walk and gives no usage.
Measurement awaitMeasurement(
    PendingMeasurement& pending, const std::function<bool()>& isCancelled, const MeasureSettings& settings);

// Tells the walk to end at its next step; its result is never read.
void abandon(PendingMeasurement& pending);

} // namespace vexo::EngineScanner::detail
