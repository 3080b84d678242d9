#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vexo {

// What a volume reports about its space; either value may be missing.
struct VolumeCapacities {
    // What the user can still store there, in bytes.
    std::optional<qint64> availableForImportantUsage;
    std::optional<qint64> total;

    bool operator==(const VolumeCapacities&) const = default;
};

// The capacities of the volume that holds a path.
class VolumeInfo {
public:
    virtual ~VolumeInfo() = default;
    // Absent when the volume could not be asked.
    virtual std::optional<VolumeCapacities> capacities(const QString& path) const = 0;
};

} // namespace vexo
