#pragma once

#include "app/platform/VolumeInfo.h"

#include <mutex>
#include <optional>

namespace vexo {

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
