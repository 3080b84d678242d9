/*
 * Checks moveToTrash and removeTrashInfo on a Trash folder with "files" for the items and "info"
 * for a .trashinfo file per item. A move has to give both parts the same free name, and a move
 * that fails must leave the item in place and no info file behind. The tests read both folders
 * back after a move, a name clash, a refused link, a second file system or a missing permission.
 */
#include "core/platform/Trash.h"
#include "core/platform/LiteralFolder.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::readText;

using test::isPresent;
using test::TempDir;

// 2024-03-05 14:07:09 in the local time zone.
std::chrono::system_clock::time_point localMoment()
{
    // tm_year counts from 1900 and tm_mon from 0, so 2 is March.
    std::tm parts {};
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 2;
    parts.tm_mday = 5;
    parts.tm_hour = 14;
    parts.tm_min = 7;
    parts.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays 14
    // in any zone.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

TEST(TrashTest, MovesAnItemWithItsInfoFile)
{
    TempDir dir;
    // Nothing of this path exists yet, so the first move has to create the folders down to "files"
    // and "info".
    const fs::path trash = dir.path() / "home/.local/share/Trash";
    // The name holds a space, a letter outside ASCII and a percent sign, the characters that the
    // Path line must encode.
    const fs::path item = dir.writeFile("My Report ü%.txt", "report");
    const fs::path folder = dir.makeDir("folder");
    dir.writeFile("folder/inside.txt", "x");

    ASSERT_FALSE(moveToTrash(item.string(), trash.string(), localMoment()));
    ASSERT_FALSE(moveToTrash(folder.string(), trash.string(), localMoment()));

    EXPECT_FALSE(isPresent(item));
    EXPECT_EQ(readText(trash / "files/My Report ü%.txt"), "report");
    // In the Path line the space becomes %20, the two UTF-8 bytes of ü become %C3%BC and % becomes
    // %25, while the file names in "files" and "info" stay as they were.
    EXPECT_EQ(readText(trash / "info/My Report ü%.txt.trashinfo"),
        "[Trash Info]\nPath=" + dir.str() + "/My%20Report%20%C3%BC%25.txt\nDeletionDate=2024-03-05T14:07:09\n");
    EXPECT_EQ(readText(trash / "files/folder/inside.txt"), "x");
    EXPECT_TRUE(isPresent(trash / "info/folder.trashinfo"));
    // The mask leaves out the special bits, so this compares only the rwx bits: the owner has all
    // of them and nobody else has one.
    EXPECT_EQ(fs::status(trash).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(TrashTest, ClashingNamesGetUniqueNamesAndStrayEntriesAreLeftAlone)
{
    TempDir dir;
    const fs::path trash = dir.path() / "Trash";
    // These entries hold a name in "files" while the matching name in "info" is free, so looking
    // at "info" alone would not reveal the clash.
    dir.writeFile("Trash/files/notes.txt", "stray without info");
    dir.writeFile("Trash/files/.profile", "stray");
    const auto now = std::chrono::system_clock::now();

    dir.writeFile("a/notes.txt", "first");
    dir.writeFile("b/notes.txt", "second");
    dir.writeFile("a/.profile", "dot");
    ASSERT_FALSE(moveToTrash((dir.path() / "a/notes.txt").string(), trash.string(), now));
    ASSERT_FALSE(moveToTrash((dir.path() / "b/notes.txt").string(), trash.string(), now));
    ASSERT_FALSE(moveToTrash((dir.path() / "a/.profile").string(), trash.string(), now));

    EXPECT_EQ(readText(trash / "files/notes.txt"), "stray without info");
    // An info file left under this name would tie the stray entry to a path it never came from.
    EXPECT_FALSE(isPresent(trash / "info/notes.txt.trashinfo"));
    // The number goes before the extension. notes.txt is taken by the stray, so the first item
    // gets notes.2.txt and the second, finding that taken too, notes.3.txt.
    EXPECT_EQ(readText(trash / "files/notes.2.txt"), "first");
    // Only the Path line is searched for, as the date line depends on when the test runs.
    EXPECT_NE(readText(trash / "info/notes.2.txt.trashinfo").find("Path=" + dir.str() + "/a/notes.txt\n"),
        std::string::npos);
    EXPECT_EQ(readText(trash / "files/notes.3.txt"), "second");
    EXPECT_NE(readText(trash / "info/notes.3.txt.trashinfo").find("Path=" + dir.str() + "/b/notes.txt\n"),
        std::string::npos);
    // A leading dot does not start an extension, so the number goes at the end.
    EXPECT_EQ(readText(trash / "files/.profile.2"), "dot");
    EXPECT_TRUE(isPresent(trash / "info/.profile.2.trashinfo"));
}

TEST(TrashTest, FailuresLeaveNoInfoFileBehind)
{
    TempDir dir;
    const fs::path trash = dir.path() / "Trash";
    const auto now = std::chrono::system_clock::now();

    EXPECT_EQ(moveToTrash((dir.path() / "missing").string(), trash.string(), now),
        std::errc::no_such_file_or_directory);

    // A folder cannot go into itself: rename refuses, and the reserved name is released.
    const fs::path home = dir.makeDir("home");
    EXPECT_TRUE(moveToTrash(home.string(), (home / ".local/share/Trash").string(), now));
    // is_empty throws if the folder does not exist, so this also shows that the Trash had been
    // created before the move failed.
    EXPECT_TRUE(fs::is_empty(home / ".local/share/Trash/info"));
    EXPECT_TRUE(isPresent(home));
}

TEST(TrashTest, NothingMovesThroughALinkedFolder)
{
    TempDir dir;
    const auto now = std::chrono::system_clock::now();
    dir.writeFile("outside/item.txt", "theirs");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "link");
    const fs::path trash = dir.path() / "home/.local/share/Trash";

    // The item's folder is a link.
    EXPECT_EQ(moveToTrash((dir.path() / "link/item.txt").string(), trash.string(), now), linkOnPathError());
    EXPECT_EQ(readText(dir.path() / "outside/item.txt"), "theirs");
    EXPECT_FALSE(isPresent(trash / "info/item.txt.trashinfo"));

    // A folder on the way to the Trash is a link: nothing is written or moved there.
    const fs::path item = dir.writeFile("mine.txt", "mine");
    dir.makeDir("home");
    // This call throws if "home/.local" already exists, so it also shows that the refused move
    // above had not begun to create the Trash.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "home/.local");
    EXPECT_EQ(moveToTrash(item.string(), trash.string(), now), linkOnPathError());
    EXPECT_EQ(readText(item), "mine");
    // Had the link been followed, a folder "share" would now stand beside item.txt.
    EXPECT_EQ(test::folderNames(dir.path() / "outside"), std::vector<std::string> { "item.txt" });

    // The info file is put exactly where the linked path leads, so a call that followed the link
    // would find and delete it.
    dir.writeFile("outside/share/Trash/info/item.txt.trashinfo", "[Trash Info]\n");
    EXPECT_EQ(removeTrashInfo(trash.string(), "item.txt"), linkOnPathError());
    EXPECT_TRUE(isPresent(dir.path() / "outside/share/Trash/info/item.txt.trashinfo"));
}

TEST(TrashTest, AnItemOnAnotherFileSystemIsNotCopied)
{
    TempDir dir;
    struct stat tempStat {};
    struct stat shmStat {};
    if (::stat(dir.path().c_str(), &tempStat) != 0 || ::stat("/dev/shm", &shmStat) != 0
        || tempStat.st_dev == shmStat.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    // mkstemp replaces the X characters in place, so afterwards pattern holds the path of the
    // created file.
    std::string pattern = "/dev/shm/vexo-trash-test-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    ::close(fd);

    const fs::path trash = dir.path() / "Trash";
    // A rename cannot cross file systems. The error has to reach the caller, with the item still
    // in place and both Trash folders empty.
    EXPECT_EQ(moveToTrash(pattern, trash.string(), std::chrono::system_clock::now()),
        std::errc::cross_device_link);
    EXPECT_TRUE(isPresent(pattern));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    ::unlink(pattern.c_str());
}

TEST(TrashTest, UnwritableInfoFolderStopsBeforeTheItemMoves)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    const fs::path info = dir.makeDir("Trash/info");
    dir.makeDir("Trash/files");
    // Only "info" is closed and "files" stays writable, so moving the item before its info file is
    // written would succeed and be noticed below.
    fs::permissions(info, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path item = dir.writeFile("item.txt", "x");

    EXPECT_EQ(moveToTrash(item.string(), (dir.path() / "Trash").string(), std::chrono::system_clock::now()),
        std::errc::permission_denied);
    EXPECT_TRUE(isPresent(item));
    EXPECT_TRUE(fs::is_empty(dir.path() / "Trash/files"));
}

TEST(TrashTest, RemovingAnInfoFileTouchesOnlyThatFile)
{
    TempDir dir;
    const fs::path trash = dir.path() / "Trash";
    dir.writeFile("Trash/info/a.txt.trashinfo", "[Trash Info]\n");
    dir.writeFile("Trash/info/b.txt.trashinfo", "[Trash Info]\n");

    EXPECT_FALSE(removeTrashInfo(trash.string(), "a.txt"));
    EXPECT_FALSE(isPresent(trash / "info/a.txt.trashinfo"));
    EXPECT_TRUE(isPresent(trash / "info/b.txt.trashinfo"));
    EXPECT_FALSE(removeTrashInfo(trash.string(), "a.txt")); // already gone
    // A Trash that does not exist counts as success too, as there is no info file left to remove.
    EXPECT_FALSE(removeTrashInfo((dir.path() / "NoTrash").string(), "a.txt"));
    // Joined to the info folder with the suffix added, this name would lead back to
    // b.txt.trashinfo, which exists. The slash must therefore be refused before any lookup.
    EXPECT_EQ(removeTrashInfo(trash.string(), "../info/b.txt"), std::errc::invalid_argument);
    EXPECT_TRUE(isPresent(trash / "info/b.txt.trashinfo"));
}

} // namespace
} // namespace vexo
