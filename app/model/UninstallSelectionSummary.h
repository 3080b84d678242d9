#pragma once

#include <QtGlobal>

namespace vexo {

// What the removal preview would move: its removable items and their bytes.
struct UninstallSelectionSummary {
    qsizetype items = 0;
    qint64 bytes = 0;

    bool operator==(const UninstallSelectionSummary&) const = default;
};

} // namespace vexo
