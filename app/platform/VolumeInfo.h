#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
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

// The test double: answers what the test set (absent: the query fails), and
// remembers the last path asked about.
class FixedVolumeInfo final : public VolumeInfo {
public:
    explicit FixedVolumeInfo(std::optional<VolumeCapacities> answer = std::nullopt)
        : answer_(answer)
    {
    }

    std::optional<VolumeCapacities> capacities(const QString& path) const override
    {
        std::lock_guard guard(lock_);
        lastPath_ = path;
        return answer_;
    }

    void setAnswer(std::optional<VolumeCapacities> answer)
    {
        std::lock_guard guard(lock_);
        answer_ = answer;
    }

    QString lastPath() const
    {
        std::lock_guard guard(lock_);
        return lastPath_;
    }

private:
    mutable std::mutex lock_;
    std::optional<VolumeCapacities> answer_;
    mutable QString lastPath_;
};

} // namespace vexo
