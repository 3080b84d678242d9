#pragma once

#include <string>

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

} // namespace vexo
