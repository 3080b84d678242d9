/*
 * Checks writeFileAtomically, which returns nothing on success and an error text on failure. A
 * write replaces the whole content, keeps the mode of a file that is already there, and goes
 * through symbolic links to the file they lead to. Tests look at content and permission bits, and
 * list the folder to see that no extra file was left. The failing cases also check that what was
 * there before is still there.
 */
#include "core/platform/AtomicWrite.h"

#include "support/FileFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::folderNames;
using test::readText;

// Uses lstat, so a link would report its own mode and not that of its target; callers pass the
// real file. The mask drops the file type and keeps the permission bits. Since info starts as
// zeros, a failed call gives 0, which matches none of the modes expected here.
mode_t modeOf(const fs::path& path)
{
    struct stat info { };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(AtomicWriteTest, CreatesAndReplacesWholeFilesWithTheirMode)
{
    test::TempDir dir;
    const auto file = dir.path() / "data.json";
    ASSERT_EQ(writeFileAtomically(file.string(), "first"), std::nullopt);
    EXPECT_EQ(readText(file), "first");
    EXPECT_EQ(modeOf(file), 0644u);

    const auto fresh = dir.path() / "private.json";
    // The third argument is the mode for a file that does not exist yet; without it, the file
    // above got 0644.
    ASSERT_EQ(writeFileAtomically(fresh.string(), "new", 0600), std::nullopt);
    EXPECT_EQ(modeOf(fresh), 0600u);
    // Removed so that the list at the end can expect data.json alone.
    fs::remove(fresh);

    // 3145735 bytes: the odd 7 keep the size from being a whole number of blocks.
    std::string large(3 * 1024 * 1024 + 7, '\0');
    // The pattern repeats every 251 bytes, which does not divide a block size such as 4096, so a
    // lost or doubled block would show. It also contains zero bytes, at which a C string would
    // end.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 31 % 251);
    ASSERT_EQ(writeFileAtomically(file.string(), large), std::nullopt);
    EXPECT_EQ(readText(file), large);

    // Empty text is a real write: it has to cut the large file down to nothing.
    ASSERT_EQ(writeFileAtomically(file.string(), ""), std::nullopt);
    EXPECT_EQ(readText(file), "");
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string> { "data.json" });
}

TEST(AtomicWriteTest, AFileRewrittenKeepsTheModeItHad)
{
    // The user made the file private (or group-readable): a rewrite leaves
    // it so, whatever mode new files get.
    test::TempDir dir;
    const auto file = dir.writeFile("history.json", "old");
    const auto linked = dir.writeFile("repo/settings.json", "old");
    fs::create_symlink(linked, dir.path() / "settings.json");
    for (const mode_t mode : { 0600u, 0640u, 0604u }) {
        // The trace prints decimal numbers: 0600 appears as 384, 0640 as 416 and 0604 as 388.
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_EQ(writeFileAtomically(file.string(), "new"), std::nullopt);
        EXPECT_EQ(readText(file), "new");
        EXPECT_EQ(modeOf(file), mode);
        // A mode passed in gives way to the one the file already has.
        ASSERT_EQ(writeFileAtomically(file.string(), "newer", 0644), std::nullopt);
        EXPECT_EQ(modeOf(file), mode);

        ASSERT_EQ(::chmod(linked.c_str(), mode), 0);
        // Written through the link, but the mode to keep is that of the file it leads to.
        ASSERT_EQ(writeFileAtomically((dir.path() / "settings.json").string(), "new"), std::nullopt);
        EXPECT_EQ(modeOf(linked), mode);
    }
}

TEST(AtomicWriteTest, WritesThroughALinkWhereItLeadsAndKeepsTheLink)
{
    // A file kept as a link into another folder (a dotfiles repository), as a
    // relative link, a chain of two, and one whose file is not there yet.
    test::TempDir dir;
    const auto target = dir.writeFile("repo/target.txt", "old");
    fs::create_symlink(target, dir.path() / "link.txt");
    // A relative link is resolved from the folder it lies in, not from the current folder of the
    // test.
    fs::create_symlink("repo/target.txt", dir.path() / "relative.txt");
    fs::create_symlink("link.txt", dir.path() / "chain.txt");
    fs::create_symlink(dir.path() / "repo/later.txt", dir.path() / "dangling.txt");
    for (const char* name : { "link.txt", "relative.txt", "chain.txt" }) {
        SCOPED_TRACE(name);
        // The text is the link's own name, so each pass expects something new and the result of
        // the pass before cannot satisfy it.
        ASSERT_EQ(writeFileAtomically((dir.path() / name).string(), name), std::nullopt);
        EXPECT_TRUE(fs::is_symlink(dir.path() / name));
        EXPECT_EQ(readText(target), name);
    }
    ASSERT_EQ(writeFileAtomically((dir.path() / "dangling.txt").string(), "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.txt"));
    EXPECT_EQ(readText(dir.path() / "repo/later.txt"), "new");
    // Nothing left beside either end.
    EXPECT_EQ(folderNames(dir.path() / "repo"), (std::vector<std::string> { "later.txt", "target.txt" }));

    // A loop is refused and changes nothing.
    fs::create_symlink("loop-b", dir.path() / "loop-a");
    fs::create_symlink("loop-a", dir.path() / "loop-b");
    // The two links lead to each other, so there is no file at the end to write to.
    EXPECT_TRUE(writeFileAtomically((dir.path() / "loop-a").string(), "x").has_value());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "loop-a"));
}

TEST(AtomicWriteTest, NamesUpTo255BytesCanBeWritten)
{
    test::TempDir dir;
    // 255 bytes is the usual limit for one name on Linux. A helper file named by adding to such a
    // long name would not fit.
    for (const std::size_t length : { 243u, 244u, 250u, 255u }) {
        SCOPED_TRACE(length);
        // The 5 bytes of ".json" are taken off first, so the whole name has exactly the given
        // length.
        const std::string name = std::string(length - 5, 'r') + ".json";
        ASSERT_EQ(writeFileAtomically((dir.path() / name).string(), "report"), std::nullopt);
        EXPECT_EQ(readText(dir.path() / name), "report");
        ASSERT_EQ(writeFileAtomically((dir.path() / name).string(), "again"), std::nullopt);
        EXPECT_EQ(readText(dir.path() / name), "again");
    }
    // Four lengths, each written twice, leave four files.
    EXPECT_EQ(folderNames(dir.path()).size(), 4u);
}

TEST(AtomicWriteTest, FailuresLeaveNothingBehind)
{
    test::TempDir dir;
    const auto missing = writeFileAtomically(dir.str() + "/no-such-folder/file", "x");
    ASSERT_TRUE(missing.has_value());
    // The error has to name the path that was asked for, so that a user can find it.
    EXPECT_NE(missing->find(dir.str() + "/no-such-folder/file"), std::string::npos) << *missing;
    EXPECT_TRUE(folderNames(dir.path()).empty());

    dir.makeDir("folder/inner");
    const auto overFolder = writeFileAtomically(dir.str() + "/folder", "x");
    ASSERT_TRUE(overFolder.has_value());
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder/inner"));
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string> { "folder" });

    // Neither path ends in the name of a file, so there is nothing to create.
    EXPECT_TRUE(writeFileAtomically(dir.str() + "/", "x").has_value());
    EXPECT_TRUE(writeFileAtomically(dir.str() + "/..", "x").has_value());
}

TEST(AtomicWriteTest, ReadOnlyFolderKeepsTheOldFile)
{
    // Permission bits do not stop root, so the write would succeed.
    if (test::runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders";
    test::TempDir dir;
    const auto file = dir.writeFile("ro/file", "old");
    // The file itself stays writable; only the folder refuses new entries and renames. Writing
    // straight into the file would therefore succeed, so the error shows that this is not done.
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = writeFileAtomically(file.string(), "new");
    // Given back before the checks: a failing ASSERT leaves the test at once, and the temporary
    // folder could then not be emptied.
    fs::permissions(dir.path() / "ro", fs::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(folderNames(dir.path() / "ro"), std::vector<std::string> { "file" });
}

} // namespace
} // namespace vexo
