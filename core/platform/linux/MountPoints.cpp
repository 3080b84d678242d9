#include "core/platform/MountPoints.h"

#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/TreeWalk.h"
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

namespace {

bool isSameOrBelow(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return true;
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The system's mount table, read under `systemRoot` ("/" for the system);
// absent when it cannot be read.
std::optional<std::vector<mountinfo::MountLine>> mountTable(const std::string& systemRoot)
{
    const std::string root = systemRoot == "/" ? std::string() : systemRoot;
    const FileRead table = readWholeFile(root + "/proc/self/mountinfo");
    if (!table.bytes)
        return std::nullopt;
    return mountinfo::parseMountInfo(*table.bytes);
}

// How deep block devices may be stacked on one another (LVM on LUKS on a
// partition is three); a loop in what sysfs lists ends here.
constexpr int stackedDevices = 8;
// A device-mapper disk stands on at most a few others.
constexpr std::size_t slavesLooked = 64;

// The block device whose sysfs folder is `entry` is removable, on USB, or an
// SD card, or stands on such a device. A partition takes the word of the disk
// that holds it.
bool isRemovableEntry(const std::string& entry, const std::string& devices, int depth)
{
    const std::string disk = readWholeFile(entry + "/partition").bytes ? entry + "/.." : entry;
    const FileRead removable = readWholeFile(disk + "/removable");
    if (removable.bytes && removable.bytes->starts_with('1'))
        return true;
    // The disk's place among the devices names every bus on the way.
    const std::optional<std::string> real = realPath(disk);
    if (!real || !real->starts_with(devices))
        return false;
    if (real->find("/usb", devices.size()) != std::string::npos)
        return true;
    // A card reader's disks are mmcblk<n>, and the kernel says 0 for most
    // SD cards; only a soldered eMMC calls its card "MMC".
    if (real->substr(real->rfind('/') + 1).starts_with("mmcblk")) {
        const FileRead type = readWholeFile(disk + "/device/type");
        if (!type.bytes || !type.bytes->starts_with("MMC"))
            return true;
    }
    // A device-mapper disk (LUKS, LVM) lies on the devices its slaves/ lists.
    if (depth >= stackedDevices)
        return false;
    const FolderListing slaves = listFolder(disk + "/slaves", slavesLooked);
    return std::any_of(slaves.names.begin(), slaves.names.end(),
        [&](const std::string& name) { return isRemovableEntry(disk + "/slaves/" + name, devices, depth + 1); });
}

// The disk "major:minor" is removable or on USB (see isRemovableEntry).
bool isRemovableDisk(const std::string& device, const std::string& systemRoot)
{
    const std::string root = systemRoot == "/" ? std::string() : systemRoot;
    const std::optional<std::string> devices = realPath(root + "/sys");
    return devices && isRemovableEntry(root + "/sys/dev/block/" + device, *devices, 0);
}

} // namespace

bool holdsMountPoint(const std::string& path)
{
    if (path.empty() || path == "/")
        return true;
    const std::optional<std::vector<mountinfo::MountLine>> mounts = mountTable("/");
    return mounts && std::any_of(mounts->begin(), mounts->end(), [&path](const mountinfo::MountLine& mount) {
        return isSameOrBelow(mount.mountPath, path);
    });
}

std::optional<MountOfPath> mountOf(const std::string& path, const std::string& systemRoot)
{
    const std::optional<std::vector<mountinfo::MountLine>> mounts = mountTable(systemRoot);
    if (!mounts)
        return std::nullopt;
    // A later mount on the same or a deeper point hides what is below it.
    const mountinfo::MountLine* holding = nullptr;
    for (const mountinfo::MountLine& mount : *mounts) {
        if (isSameOrBelow(path, mount.mountPath) && (!holding || mount.mountPath.size() >= holding->mountPath.size()))
            holding = &mount;
    }
    if (!holding)
        return std::nullopt;
    return MountOfPath { holding->mountPath, holding->fileSystem, isRemovableDisk(holding->device, systemRoot) };
}

} // namespace vexo
