#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/clean/EngineScanItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexo {

// What a scan of one target found.
struct EngineScanResult {
    std::string targetID;
    std::string targetName;
    EngineTarget::Access access = EngineTarget::Access::user;
    std::vector<EngineScanItem> items; // largest first; equal sizes keep their listing order
    std::vector<EngineScanSkip> skips; // in the order met
    // Regular files met inside the measured folders (a child that is itself a file adds nothing).
    std::int64_t visitedFileCount = 0;
    // Root listings that failed plus unreadable entries met while measuring.
    std::int64_t unreadableCount = 0;
    bool wasCancelled = false;
    double duration = 0; // seconds, start to end of the scan
};

} // namespace vexo
