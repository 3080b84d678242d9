#pragma once

#include <QString>

#include <optional>

namespace vexo {

// The answer to AppModel::prepareRemoval: why a removal may not start, or the
// permit with which it starts without asking the user again.
struct RemovalClearance {
    // The refusal text; absent when the removal may go ahead.
    std::optional<QString> refusal;
    // For performUninstall; 0 with a refusal.
    quint64 permit = 0;

    bool operator==(const RemovalClearance&) const = default;
};

} // namespace vexo
