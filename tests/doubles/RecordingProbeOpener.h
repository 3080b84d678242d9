#pragma once

#include "app/platform/ProbeOpener.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo {

// The test double: remembers every path asked about and answers the errno
// planted for it, or what the real opener answers for a path without one.
class RecordingProbeOpener final : public ProbeOpener {
public:
    int open(const std::string& path, bool isDirectory) const override
    {
        std::lock_guard guard(lock_);
        opened_.push_back(path);
        if (const auto planted = answers_.find(path); planted != answers_.end())
            return planted->second;
        return PosixProbeOpener().open(path, isDirectory);
    }

    void plant(const std::string& path, int error)
    {
        std::lock_guard guard(lock_);
        answers_[path] = error;
    }

    std::vector<std::string> opened() const
    {
        std::lock_guard guard(lock_);
        return opened_;
    }

private:
    mutable std::mutex lock_;
    std::map<std::string, int> answers_;
    mutable std::vector<std::string> opened_;
};

} // namespace vexo
