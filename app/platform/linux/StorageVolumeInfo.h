#pragma once

#include "app/platform/VolumeInfo.h"

namespace vexo {

// Capacities from QStorageInfo (statvfs). "Available for important usage" is
// the space the user may still fill, which leaves out the blocks a file
// system keeps for root.
class StorageVolumeInfo final : public VolumeInfo {
public:
    std::optional<VolumeCapacities> capacities(const QString& path) const override;
};

} // namespace vexo
