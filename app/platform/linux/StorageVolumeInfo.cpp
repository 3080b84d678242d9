#include "app/platform/linux/StorageVolumeInfo.h"

#include <QStorageInfo>

namespace vexo {

std::optional<VolumeCapacities> StorageVolumeInfo::capacities(const QString& path) const
{
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    const auto known = [](qint64 bytes) { return bytes >= 0 ? std::optional<qint64>(bytes) : std::nullopt; };
    return VolumeCapacities { known(storage.bytesAvailable()), known(storage.bytesTotal()) };
}

} // namespace vexo
