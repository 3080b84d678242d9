#include "core/platform/MountPoints.h"

#include "core/platform/ReadWholeFile.h"
#include "core/platform/linux/MountInfo.h"

#include <algorithm>

namespace vexo {

namespace {

class MountPointCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "vexo.mount"; }
    std::string message(int) const override { return "Another disk or folder is mounted here, so it is left alone."; }
};

} // namespace

std::error_code mountPointError()
{
    static const MountPointCategory category;
    return std::error_code(1, category);
}

bool holdsMountPoint(const std::string& path)
{
    if (path.empty() || path == "/")
        return true;
    const FileRead table = readWholeFile("/proc/self/mountinfo");
    if (!table.bytes)
        return false;
    const std::vector<mountinfo::MountLine> mounts = mountinfo::parseMountInfo(*table.bytes);
    return std::any_of(mounts.begin(), mounts.end(), [&path](const mountinfo::MountLine& mount) {
        const std::string& mountPath = mount.mountPath;
        return mountPath.starts_with(path) && (mountPath.size() == path.size() || mountPath[path.size()] == '/');
    });
}

} // namespace vexo
