#include "core/platform/MountPoints.h"
#include "core/platform/RemoveTree.h"
#include "core/platform/Trash.h"

#include "support/BindMount.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::BindMount;
using test::isPresent;
using test::readText;
using test::TempDir;

// "item" holds a bind mount of "outside" two levels down, beside files of its
// own; "bound" is a bind mount of "outside" itself. A bind mount keeps the
// device number, so only the mount itself tells. Needs root to mount.
class MountPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeFile("outside/precious.txt", "keep me");
        dir.writeFile("outside/sub/deeper.txt", "keep me too");
        dir.writeFile("item/own.txt", "own");
        dir.writeFile("item/deep/own.txt", "own");
        dir.makeDir("item/deep/mnt");
        dir.makeDir("bound");
        dir.writeFile("item2/own.txt", "a sibling whose name starts the same");
        innerMount.emplace(outside, item / "deep/mnt");
        if (!innerMount->isMounted())
            GTEST_SKIP() << innerMount->refusal();
        boundMount.emplace(outside, bound);
        ASSERT_TRUE(boundMount->isMounted()) << boundMount->refusal();
    }

    void expectOutsideUntouched() const
    {
        EXPECT_EQ(readText(outside / "precious.txt"), "keep me");
        EXPECT_EQ(readText(outside / "sub/deeper.txt"), "keep me too");
        EXPECT_EQ(readText(item / "deep/mnt/precious.txt"), "keep me");
        EXPECT_EQ(readText(bound / "precious.txt"), "keep me");
    }

    TempDir dir;
    const fs::path outside = dir.path() / "outside";
    const fs::path item = dir.path() / "item";
    const fs::path bound = dir.path() / "bound";
    // Declared after the folder: unmounted before it is cleaned up, whatever happened.
    std::optional<BindMount> innerMount;
    std::optional<BindMount> boundMount;
};

TEST_F(MountPointTest, RemovalNeverEntersNorRemovesAMountPoint)
{
    // Everything around the mount point goes; the mount point and the folders
    // holding it stay, and the removal says why it failed.
    EXPECT_EQ(removeTree(item.string()), mountPointError());
    expectOutsideUntouched();
    EXPECT_FALSE(isPresent(item / "own.txt"));
    EXPECT_FALSE(isPresent(item / "deep/own.txt"));

    EXPECT_EQ(removeTree(bound.string()), mountPointError());
    expectOutsideUntouched();
}

TEST_F(MountPointTest, AMountPointIsNotMovedToTheTrash)
{
    const fs::path trash = dir.makeDir("Trash");
    EXPECT_EQ(moveToTrash(bound.string(), trash.string(), std::chrono::system_clock::now()), mountPointError());
    expectOutsideUntouched();
    EXPECT_TRUE(test::folderNames(trash).empty());
}

TEST_F(MountPointTest, TheMountTableTellsWhatHoldsAMountPoint)
{
    const struct {
        fs::path path;
        bool holds;
    } cases[] = {
        { item, true },
        { item / "deep", true },
        { item / "deep/mnt", true },
        { bound, true },
        { dir.path(), true },
        { dir.path() / "item2", false },
        { item / "deep/own.txt", false },
        { outside, false },
    };
    for (const auto& one : cases)
        EXPECT_EQ(holdsMountPoint(one.path.string()), one.holds) << one.path;
}

// The mount a path lies on, from a fixture root's mount table and disks: a
// partition takes the word of its disk, a disk on USB or an SD card counts as
// removable whatever it says, and so does an encrypted or LVM disk that lies
// on one.
TEST(MountOf, TellsTheFileSystemAndWhetherTheDiskIsRemovable)
{
    TempDir root;
    EXPECT_EQ(mountOf("/home/alice", root.str()), std::nullopt);
    root.writeFile("proc/self/mountinfo",
        "21 1 254:1 / / rw,relatime - ext4 /dev/vda1 rw\n"
        "22 21 0:25 / /dev/shm rw - tmpfs tmpfs rw\n"
        "23 21 8:17 / /media/alice/USB rw - vfat /dev/sdb1 rw\n"
        "24 21 259:2 / /mnt/ssd rw - ext4 /dev/nvme0n1p2 rw\n"
        "25 21 8:33 / /mnt/usb\\040disk rw - ext4 /dev/sdc1 rw\n"
        "26 21 0:26 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "27 21 254:0 / /mnt/usb-crypt rw - ext4 /dev/mapper/luks-usb rw\n"
        "28 21 254:3 / /mnt/usb-lvm rw - ext4 /dev/mapper/vg-home rw\n"
        "29 21 254:1 / /mnt/nvme-crypt rw - ext4 /dev/mapper/luks-nvme rw\n"
        "30 21 179:1 / /media/card rw - vfat /dev/mmcblk0p1 rw\n"
        "31 21 179:9 / /mnt/sd rw - exfat /dev/mmcblk1p1 rw\n"
        "32 21 179:18 / /mnt/emmc rw - ext4 /dev/mmcblk2p2 rw\n");
    const auto disk = [&](const std::string& device, const std::string& place, const char* removable) {
        root.writeFile("sys/" + place + "/partition", "1\n");
        root.writeFile("sys/" + fs::path(place).parent_path().string() + "/removable", removable);
        root.makeDir("sys/dev/block");
        fs::create_directory_symlink(root.path() / "sys" / place, root.path() / "sys/dev/block" / device);
    };
    disk("8:17", "devices/pci0000:00/0000:00:1f.2/ata3/host2/block/sdb/sdb1", "1\n");
    disk("259:2", "devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1/nvme0n1p2", "0\n");
    disk("8:33", "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/block/sdc/sdc1", "0\n");
    disk("8:50", "devices/pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/block/sdd/sdd2", "0\n");
    // Device-mapper disks, each naming the devices it lies on in slaves/:
    // LUKS on the USB disk's partition, LVM on LUKS on another USB disk, and
    // LUKS on the built-in NVMe disk.
    const auto mapped = [&](const std::string& device, const std::string& name, const std::vector<std::string>& on) {
        root.writeFile("sys/devices/virtual/block/" + name + "/removable", "0\n");
        root.makeDir("sys/devices/virtual/block/" + name + "/slaves");
        for (const std::string& below : on) {
            fs::create_directory_symlink(root.path() / "sys" / below,
                root.path() / "sys/devices/virtual/block" / name / "slaves" / fs::path(below).filename());
        }
        fs::create_directory_symlink(
            root.path() / "sys/devices/virtual/block" / name, root.path() / "sys/dev/block" / device);
    };
    mapped("254:0", "dm-0", { "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/block/sdc/sdc1" });
    mapped("254:2", "dm-2", { "devices/pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/block/sdd/sdd2" });
    mapped("254:3", "dm-3", { "devices/virtual/block/dm-2" });
    mapped("254:1", "dm-1", { "devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1/nvme0n1p2" });
    // Card readers' disks: an SD card says 0 for removable; a soldered eMMC
    // names its card "MMC".
    const auto card = [&](const std::string& device, const std::string& place, const char* type) {
        disk(device, place, "0\n");
        root.writeFile("sys/" + fs::path(place).parent_path().string() + "/device/type", type);
    };
    card("179:1", "devices/platform/fe320000.mmc/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0/mmcblk0p1", "SD\n");
    card("179:9", "devices/pci0000:00/0000:00:1e.6/mmc_host/mmc1/mmc1:0001/block/mmcblk1/mmcblk1p1", "SDcombo\n");
    card("179:18", "devices/pci0000:00/0000:00:1e.4/mmc_host/mmc2/mmc2:0001/block/mmcblk2/mmcblk2p2", "MMC\n");

    const struct {
        const char* path;
        const char* mountPath;
        const char* fileSystem;
        bool isRemovable;
    } cases[] = {
        { "/home/alice/.cache", "/", "ext4", false },
        { "/dev/shm/x", "/dev/shm", "tmpfs", false },
        { "/run/user/1000/cache", "/run/user/1000", "tmpfs", false },
        { "/media/alice/USB", "/media/alice/USB", "vfat", true },
        { "/media/alice/USB/photos/cache", "/media/alice/USB", "vfat", true },
        { "/mnt/ssd/cache", "/mnt/ssd", "ext4", false },
        { "/mnt/ssdx/cache", "/", "ext4", false },
        { "/mnt/usb disk/cache", "/mnt/usb disk", "ext4", true },
        { "/mnt/usb-crypt/cache", "/mnt/usb-crypt", "ext4", true },
        { "/mnt/usb-lvm/cache", "/mnt/usb-lvm", "ext4", true },
        { "/mnt/nvme-crypt/cache", "/mnt/nvme-crypt", "ext4", false },
        { "/media/card/DCIM", "/media/card", "vfat", true },
        { "/mnt/sd/cache", "/mnt/sd", "exfat", true },
        { "/mnt/emmc/cache", "/mnt/emmc", "ext4", false },
    };
    for (const auto& c : cases) {
        const std::optional<MountOfPath> mount = mountOf(c.path, root.str());
        ASSERT_TRUE(mount) << c.path;
        EXPECT_EQ(mount->mountPath, c.mountPath) << c.path;
        EXPECT_EQ(mount->fileSystem, c.fileSystem) << c.path;
        EXPECT_EQ(mount->isRemovable, c.isRemovable) << c.path;
    }
}

} // namespace
} // namespace vexo
