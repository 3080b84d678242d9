#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo {

// Opens one Full Disk Access probe location and closes it again at once: a
// folder for listing, a file for reading. Answers 0 when it opened, else the
// errno of the failure.
class ProbeOpener {
public:
    virtual ~ProbeOpener() = default;
    virtual int open(const std::string& path, bool isDirectory) const = 0;
};

// The system's opener (opendir, or open read-only).
class PosixProbeOpener final : public ProbeOpener {
public:
    int open(const std::string& path, bool isDirectory) const override;
};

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
