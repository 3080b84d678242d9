#pragma once

#include "core/engine/clean/EngineAnalyzer.h"
#include "core/report/AnalyzeReport.h"
#include "core/report/CleanReport.h"
#include "core/report/TargetOutcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexo::EngineBridge {

// The report of a preview or cleanup, built from one outcome per target in run
// order. Decides every text the engine does not give: headline, byte texts,
// the signed free-space change, item states and the section and report notes.
// `duration` is accepted for the callers' convenience and not used.
CleanReport cleanReport(const std::vector<TargetOutcome>& outcomes, CleanRunMode mode,
    std::optional<std::int64_t> freeSpaceBefore, std::optional<std::int64_t> freeSpaceAfter, double duration,
    bool wasCancelled, const std::string& rawOutput);

// One target's section: every plan item in plan order, then the notes.
CleanSection section(const TargetOutcome& outcome);

// The Storage screen's report of one folder analysis.
AnalyzeReport analysisReport(const EngineAnalysisResult& result);

} // namespace vexo::EngineBridge
