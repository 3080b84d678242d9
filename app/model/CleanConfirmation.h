#pragma once

#include "core/engine/catalog/EngineTarget.h"
#include "core/report/CleanReport.h"

#include <QString>

#include <optional>
#include <vector>

namespace vexo {

// The message of the "Clean up now?" confirmation for a live cleanup of
// `selected`: up to six paragraphs separated by a blank line. The last
// preview's figure appears only when `report` is that preview's and it found
// at least one byte.
QString cleanConfirmationText(
    const std::vector<EngineTarget>& selected, const std::optional<CleanReport>& report, bool lastCleanWasDryRun);

} // namespace vexo
