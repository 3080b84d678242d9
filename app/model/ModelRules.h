#pragma once

#include "core/status/SystemStatus.h"

#include <QString>

#include <optional>

// Small decisions of the model, kept as pure functions so they can be tested
// as tables.
namespace vexo::ModelRules {

// The banner shown while Full Disk Access is missing.
QString fullDiskAccessNotice();

// The access notice after a probe: missing access shows the banner unless
// another notice is showing; granted access takes away the banner only. Notices
// of the clean and analysis flows survive either way.
std::optional<QString> accessNoticeAfterProbe(const std::optional<QString>& current, bool hasFullDiskAccess);

// The Trash size of a status snapshot; absent without a snapshot or a size.
std::optional<qint64> trashBytes(const std::optional<SystemStatus>& status);

// Emptying the Trash is offered when no run is going, access is granted, and
// the Trash is not known to be empty.
bool canEmptyTrash(bool isRunning, bool hasFullDiskAccess, std::optional<qint64> trashBytes);

} // namespace vexo::ModelRules
