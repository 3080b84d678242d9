#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/MountInfo.h"
#include "core/platform/linux/StatusFiles.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace vexo::EngineSystemStatus {

using mountinfo::MountLine;
using statusfiles::readFile;
using statusfiles::readInteger;
using statusfiles::underRoot;

namespace {

// Kernel interfaces, memory-backed and container layers: nothing a user stores
// files on. An overlay at "/" is a container's root and is kept.
bool isPseudoFileSystem(std::string_view type, std::string_view mountPath)
{
    static constexpr std::array<std::string_view, 24> pseudo = {
        "proc",
        "sysfs",
        "devtmpfs",
        "devpts",
        "tmpfs",
        "cgroup",
        "cgroup2",
        "squashfs",
        "autofs",
        "securityfs",
        "debugfs",
        "tracefs",
        "pstore",
        "bpf",
        "mqueue",
        "hugetlbfs",
        "configfs",
        "fusectl",
        "binfmt_misc",
        "efivarfs",
        "nsfs",
        "rpc_pipefs",
        "ramfs",
        "selinuxfs",
    };
    if (type == "overlay") {
        return mountPath != "/";
    }
    for (const auto name : pseudo) {
        if (type == name) {
            return true;
        }
    }
    return false;
}

struct BlockFacts {
    bool isInternal = false;
    bool isRemovable = false;
};

// A block device is internal when the kernel knows it, it is not removable and
// it does not hang off a USB bus. File systems without a block device (network
// shares, btrfs subvolumes whose source cannot be found) count as not internal.
BlockFacts blockFacts(const std::string& root, const MountLine& mount)
{
    std::string device = underRoot(root, "/sys/dev/block/") + mount.device;
    auto removable = readInteger(device + "/removable");
    if (!removable) {
        removable = readInteger(device + "/../removable");
    }
    if (!removable && mount.source.starts_with("/dev/")) {
        // btrfs and others report an anonymous device number; find the source's node.
        char resolved[PATH_MAX];
        const std::string node = underRoot(root, mount.source);
        if (::realpath(node.c_str(), resolved) != nullptr) {
            const std::string_view path = resolved;
            device = underRoot(root, "/sys/class/block/") + std::string(path.substr(path.rfind('/') + 1));
            removable = readInteger(device + "/removable");
            if (!removable) {
                removable = readInteger(device + "/../removable");
            }
        }
    }
    if (!removable) {
        return {};
    }
    char resolved[PATH_MAX];
    const bool isUsb = ::realpath(device.c_str(), resolved) != nullptr
        && std::string_view(resolved).find("/usb") != std::string_view::npos;
    return BlockFacts { *removable == 0 && !isUsb, *removable == 1 };
}

} // namespace

std::vector<VolumeSample> volumes(const std::string& root)
{
    const auto mountText = readFile(underRoot(root, "/proc/self/mountinfo"));
    if (!mountText) {
        return {};
    }
    const std::vector<MountLine> mounts = mountinfo::parseMountInfo(*mountText);
    // Of several mounts on one path only the last one is visible.
    std::map<std::string, std::size_t> lastMount;
    for (std::size_t index = 0; index < mounts.size(); ++index) {
        lastMount[mounts[index].mountPath] = index;
    }

    std::vector<VolumeSample> samples;
    // A bind mount shows the same file system again at another path: one row
    // per file system, by device and source, at the first path listed.
    std::set<std::pair<std::string, std::string>> listed;
    for (std::size_t index = 0; index < mounts.size(); ++index) {
        const auto& mount = mounts[index];
        if (lastMount[mount.mountPath] != index || isPseudoFileSystem(mount.fileSystem, mount.mountPath)) {
            continue;
        }
        if (listed.contains({ mount.device, mount.source })) {
            continue;
        }
        const std::string path = underRoot(root, mount.mountPath);
        // Files bound over single files (a container's /etc/hosts) are not volumes one browses.
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            continue;
        }
        struct statvfs capacity = {};
        if (::statvfs(path.c_str(), &capacity) != 0) {
            continue;
        }
        const std::uint64_t total = static_cast<std::uint64_t>(capacity.f_blocks) * capacity.f_frsize;
        if (total == 0) {
            continue;
        }
        const auto facts = blockFacts(root, mount);
        const auto slash = mount.mountPath.rfind('/');
        VolumeSample sample;
        sample.name = mount.mountPath == "/" ? "/" : mount.mountPath.substr(slash + 1);
        sample.mountPath = mount.mountPath;
        sample.total = total;
        sample.available = static_cast<std::uint64_t>(capacity.f_bavail) * capacity.f_frsize;
        // Linux keeps no space that it frees on demand.
        sample.purgeable = 0;
        sample.isInternal = facts.isInternal;
        sample.isRemovable = facts.isRemovable;
        sample.fileSystem = mount.fileSystem;
        listed.insert({ mount.device, mount.source });
        samples.push_back(std::move(sample));
    }
    return samples;
}

} // namespace vexo::EngineSystemStatus
