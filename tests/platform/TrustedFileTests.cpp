/*
 * Checks readTrustedFile and trustedFolder, which accept a path only if nobody but root or a named
 * owner could change what it leads to. Both fixtures build a small good tree; the tables then
 * spoil one thing at a time through modes, owners, links or access control lists and expect a
 * refusal with a problem text. The two differ on links: the file reader refuses them, while the
 * folder lookup follows them and returns the real path.
 */
#include "core/platform/TrustedFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

// A file in "<dir>/usr/libexec" whose folders and itself the cases spoil one at a time.
class TrustedFileTest : public ::testing::Test {
protected:
    // dir has to be declared first, because the initialisers of folder and file below call it.
    test::TempDir dir;
    fs::path folder = dir.makeDir("usr/libexec");
    fs::path file = dir.writeFile("usr/libexec/helper", "#!/bin/sh\necho hi\n");
    // Files made by the test belong to the effective user, so this is the owner for which the
    // unspoiled file must be accepted.
    uid_t me = ::geteuid();

    TrustedFileRead read(const fs::path& path, uid_t owner, std::size_t limit = 1000)
    {
        return readTrustedFile(path.string(), owner, limit);
    }

    // chmod sets these modes exactly, whatever the umask was when the files were made. The table
    // tests also call this by hand to undo a case's mode changes.
    void SetUp() override
    {
        ::chmod(folder.c_str(), 0755);
        ::chmod(folder.parent_path().c_str(), 0755);
        ::chmod(file.c_str(), 0755);
    }
};

TEST_F(TrustedFileTest, AFileOnlyItsOwnerCanChangeIsReadWhole)
{
    const TrustedFileRead trusted = read(file, me);
    // The script is 18 bytes long, 10 in the first line and 8 in the second; the limits of 18 and
    // 17 below lie on either side of that.
    EXPECT_EQ(trusted.bytes, "#!/bin/sh\necho hi\n");
    EXPECT_EQ(trusted.problem, "");
    // Exactly at the limit still counts; a byte more does not.
    EXPECT_TRUE(read(file, me, 18).bytes);
    EXPECT_FALSE(read(file, me, 17).bytes);

    // A folder anyone may write to but nobody may take others' entries from (like /tmp).
    ::chmod(folder.c_str(), 01777);
    EXPECT_TRUE(read(file, me).bytes);
}

TEST_F(TrustedFileTest, AnythingSomeoneElseCouldChangeIsRefused)
{
    // The target has good modes and the same owner, so the link cases can be refused only because
    // of the link.
    const fs::path target = dir.writeFile("elsewhere/helper", "#!/bin/sh\necho hi\n");
    ::chmod(target.c_str(), 0755);
    // Each spoil function runs inside the loop, changes the fixture and returns the path to read.
    // Some cases change nothing and only return a path that is itself unacceptable.
    const struct {
        const char* name;
        std::function<fs::path()> spoil;
    } cases[] = {
        { "file writable by all",
            [this] {
                ::chmod(file.c_str(), 0757);
                return file;
            } },
        { "folder writable by all",
            [this] {
                ::chmod(folder.c_str(), 0777);
                return file;
            } },
        { "folder above writable by all",
            [this] {
                ::chmod(folder.parent_path().c_str(), 0777);
                return file;
            } },
        { "link to a trusted file",
            [this, &target] {
                fs::remove(file);
                fs::create_symlink(target, file);
                return file;
            } },
        { "folder that is a link",
            [this, &target] {
                fs::remove_all(folder);
                // The linked folder also holds a file named helper, so the path still leads to a
                // readable script and a plain open would succeed.
                fs::create_directory_symlink(target.parent_path(), folder);
                return file;
            } },
        { "folder, not a file", [this] { return folder; } },
        { "pipe",
            [this] {
                // A pipe with no writer would block a plain open for reading, so the refusal also
                // has to come without hanging the test.
                fs::remove(file);
                ::mkfifo(file.c_str(), 0644);
                return file;
            } },
        { "missing file", [this] { return folder / "none"; } },
        { "relative path", [] { return fs::path("usr/libexec/helper"); } },
        { "dot-dot on the way", [this] { return folder / ".." / "libexec" / "helper"; } },
        { "empty component", [this] { return fs::path(folder.string() + "//helper"); } },
    };
    for (const auto& c : cases) {
        // Files put back by the previous round get their modes from the umask, so they are set
        // again before the next case is spoiled.
        SetUp();
        const fs::path path = c.spoil();
        const TrustedFileRead refused = read(path, me);
        EXPECT_FALSE(refused.bytes) << c.name;
        // A refusal must always come with a reason, just as an accepted file must come without
        // one.
        EXPECT_NE(refused.problem, "") << c.name;
        // Put the fixture back for the next case.
        std::error_code ignored;
        // When the folder itself is a link, this path leads through it and removes target. Cases
        // that need target must therefore stand before that one in the table.
        fs::remove(file, ignored);
        // The link has to go first, or create_directories would accept it as an existing folder
        // and the fixture would keep pointing elsewhere.
        if (fs::is_symlink(folder, ignored))
            fs::remove(folder, ignored);
        fs::create_directories(folder);
        dir.writeFile("usr/libexec/helper", "#!/bin/sh\necho hi\n");
    }
}

TEST_F(TrustedFileTest, OnlyRootAndTheNamedOwnerMayOwnIt)
{
    if (me == 0) {
        // Root's own file is trusted whoever is named; another user's is not.
        EXPECT_TRUE(read(file, 12345).bytes);
        // A group of -1 leaves the group as it is, so only the owner changes. The file is then
        // refused when root is named and accepted when its new owner is, although the folders
        // above still belong to root.
        ASSERT_EQ(::chown(file.c_str(), 65534, static_cast<gid_t>(-1)), 0);
        EXPECT_FALSE(read(file, 0).bytes);
        EXPECT_TRUE(read(file, 65534).bytes);
    } else {
        // The file belongs to neither root nor the user named here, so it is refused even though
        // the caller owns it.
        EXPECT_FALSE(read(file, me + 1).bytes);
        EXPECT_TRUE(read(file, me).bytes);
    }
}

TEST_F(TrustedFileTest, GroupWriteIsTrustedOnlyForRootsGroup)
{
    ::chmod(file.c_str(), 0775);
    struct stat status { };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // Which group a new file gets depends on the user and the folder, so it is looked up. In
    // root's group the write bit is accepted first; the file then moves to another group so that
    // the last check applies on both paths.
    if (status.st_gid == 0) {
        EXPECT_TRUE(read(file, me).bytes);
        if (::chown(file.c_str(), static_cast<uid_t>(-1), 65534) != 0)
            GTEST_SKIP() << "cannot give the file another group";
    }
    EXPECT_FALSE(read(file, me).bytes);
}

// An access control list can let another user write where the mode bits say
// only the owner may: that user could then change what root will run.
TEST_F(TrustedFileTest, AnAccessControlListGrantingAnotherWriterIsRefused)
{
    if (me != 0)
        GTEST_SKIP() << "setting access control lists on these files needs root";
    // The read is always of the same file; only the place given the extra entry differs. An entry
    // that cannot write, or that names root, must not cause a refusal.
    const struct {
        const char* name;
        fs::path spoiled;
        const char* entry;
        bool isTrusted;
    } cases[] = {
        { "user entry on the file", file, "u:nobody:rwx", false },
        { "user entry on its folder", folder, "u:nobody:rwx", false },
        { "user entry two folders up", folder.parent_path(), "u:nobody:rwx", false },
        { "group entry on the file", file, "g:nogroup:rw", false },
        { "group entry on a folder", folder, "g:nogroup:rwx", false },
        { "read-only user entry", file, "u:nobody:r-x", true },
        { "root's own entry", folder, "u:root:rwx", true },
    };
    for (const auto& c : cases) {
        SetUp();
        // The shell splits the command, so the path is put in single quotes.
        const int status
            = std::system(("setfacl -m " + std::string(c.entry) + " '" + c.spoiled.string() + "'").c_str());
        ASSERT_EQ(status, 0) << c.name << ": setfacl (Debian package acl) failed";
        // The local variable hides the method of the same name, hence the explicit this.
        const TrustedFileRead read = this->read(file, me);
        EXPECT_EQ(read.bytes.has_value(), c.isTrusted) << c.name << ": " << read.problem;
        // Drops all the added entries again. This is an ASSERT because a leftover entry would make
        // the following cases fail for the wrong reason.
        ASSERT_EQ(std::system(("setfacl -b '" + c.spoiled.string() + "'").c_str()), 0);
    }
    EXPECT_TRUE(read(file, me).bytes);
}

// Folders whose path may lead anywhere: taken only where nobody but the
// owner (or root) can change where it leads.
class TrustedFolderTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path base = dir.makeDir("base");
    fs::path cache = dir.makeDir("base/cache");
    // docs is the inner folder, so docs.parent_path() is "docs" itself, which the tests spoil
    // separately.
    fs::path docs = dir.makeDir("docs/inner");
    uid_t me = ::geteuid();

    void SetUp() override
    {
        for (const fs::path& folder : { base, cache, docs, docs.parent_path() })
            ::chmod(folder.c_str(), 0755);
    }

    // canonical() also resolves links in the path of the temporary folder, so the expected values
    // hold wherever that lies. It throws for a missing path, so it can be used only while the
    // place exists.
    std::string real(const fs::path& path) const { return fs::canonical(path).string(); }
};

TEST_F(TrustedFolderTest, AFolderOnlyItsOwnerCanChangeIsFoundWhereItReallyIs)
{
    fs::create_directory_symlink(docs, base / "link");
    // The relative target is resolved from "base", where the link lies: "../docs" is the outer
    // folder, and "relative/inner" reaches the same place as "link".
    fs::create_directory_symlink("../docs", base / "relative");
    // The two links point at each other, so following them has no end and the lookup must give up
    // by itself.
    fs::create_directory_symlink(dir.path() / "loop-b", dir.path() / "loop-a");
    fs::create_directory_symlink(dir.path() / "loop-a", dir.path() / "loop-b");
    dir.writeFile("base/file", "not a folder");
    // An example of the steps: "cache/../link/../inner" goes from base to cache, back to base,
    // through the link to docs/inner, back to docs and into inner. Shortening the text first would
    // give base/inner, which does not exist.
    const struct {
        std::string path;
        std::optional<std::string> found; // absent: refused
    } cases[] = {
        { cache.string(), real(cache) },
        { cache.string() + "/", real(cache) },
        { base.string() + "//./cache", real(cache) },
        { (base / "link").string(), real(docs) },
        { (base / "relative/inner").string(), real(docs) },
        // ".." after a link steps back from where the link led, as the system does.
        { (base / "link/..").string(), real(docs.parent_path()) },
        { (base / "cache/../link/../inner").string(), real(docs) },
        { (base / "missing").string(), std::nullopt },
        { (base / "file").string(), std::nullopt },
        { (dir.path() / "loop-a").string(), std::nullopt },
        { "base/cache", std::nullopt },
    };
    for (const auto& c : cases) {
        const TrustedFolder found = trustedFolder(c.path, me);
        EXPECT_EQ(found.path, c.found) << c.path << ": " << found.problem;
        // The problem text is empty exactly when a path was found, so a caller may test either
        // one.
        EXPECT_EQ(found.problem.empty(), c.found.has_value()) << c.path;
    }
    EXPECT_EQ(trustedFolder((base / "missing").string(), me).problem, (base / "missing").string() + " does not exist");
}

TEST_F(TrustedFolderTest, APlaceAnotherUserCanChangeIsRefused)
{
    const bool isRoot = me == 0;
    fs::create_directory_symlink(docs, base / "link");
    // fault is built with real() before any case runs, since the problem text names the resolved
    // place and not the path that was asked for.
    const struct {
        const char* name;
        bool needsRoot;
        std::function<void()> spoil;
        fs::path asked;
        std::string fault; // the place the problem names
    } cases[] = {
        { "folder above writable by all", false, [&] { ::chmod(base.c_str(), 0777); }, cache, real(base) },
        { "the folder itself writable by all", false, [&] { ::chmod(cache.c_str(), 0777); }, cache, real(cache) },
        { "the link's folder writable by all", false, [&] { ::chmod(base.c_str(), 0777); }, base / "link", real(base) },
        { "the folder linked to lies under one writable by all", false,
            [&] { ::chmod(docs.parent_path().c_str(), 0777); }, base / "link", real(docs.parent_path()) },
        { "folder above of another user", true, [&] { ASSERT_EQ(::chown(base.c_str(), 65534, 65534), 0); }, cache,
            real(base) },
        { "sticky folder, the next one down of another user", true,
            [&] {
                ::chmod(base.c_str(), 01777);
                ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
            },
            cache, real(cache) },
        { "sticky folder, a link of another user in it", true,
            [&] {
                ::chmod(base.c_str(), 01777);
                ASSERT_EQ(::lchown((base / "link").c_str(), 65534, 65534), 0);
            },
            base / "link", real(base) + "/link" },
    };
    for (const auto& c : cases) {
        // Only root can give files to another user, so these cases are left out for anyone else.
        if (c.needsRoot && !isRoot)
            continue;
        SetUp();
        // The sticky cases give cache or the link to another user, so ownership is put back here
        // along with the modes.
        ASSERT_EQ(::chown(cache.c_str(), me, static_cast<gid_t>(-1)), 0);
        // lchown acts on the link itself; chown would follow it and change the folder behind it.
        ASSERT_EQ(::lchown((base / "link").c_str(), me, static_cast<gid_t>(-1)), 0);
        // The path must be accepted before it is spoiled, which ties the refusal below to the
        // spoiling alone.
        ASSERT_TRUE(trustedFolder(c.asked.string(), me).path) << c.name;
        c.spoil();
        const TrustedFolder found = trustedFolder(c.asked.string(), me);
        EXPECT_EQ(found.path, std::nullopt) << c.name;
        // The added space matters: the path of base also begins the path of cache, so without it a
        // complaint about cache would pass for one about base.
        EXPECT_TRUE(found.problem.starts_with(c.fault + " ")) << c.name << ": " << found.problem;
        ASSERT_EQ(::chown(base.c_str(), me, static_cast<gid_t>(-1)), 0);
    }
    // A sticky folder (like /tmp) is passed through to a folder of our own.
    SetUp();
    ::chmod(base.c_str(), 01777);
    EXPECT_EQ(trustedFolder(cache.string(), me).path, real(cache));
    // The folder reached must be the owner's own, not merely root's.
    if (isRoot) {
        EXPECT_FALSE(trustedFolder(cache.string(), 12345).path);
    }
}

} // namespace
} // namespace vexo
