#pragma once

#include "app/platform/FileActionsService.h"

#include <QStringList>

#include <mutex>

namespace vexo {

// The test double: remembers every path it was asked to reveal.
class RecordingFileActions final : public FileActionsService {
public:
    void reveal(const QString& path) override
    {
        std::lock_guard guard(lock_);
        revealed_.append(path);
    }

    QStringList revealed() const
    {
        std::lock_guard guard(lock_);
        return revealed_;
    }

private:
    mutable std::mutex lock_;
    QStringList revealed_;
};

} // namespace vexo
