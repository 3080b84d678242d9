#include "core/platform/TrustedFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

// A file in "<dir>/usr/libexec" whose folders and itself the cases spoil one at a time.
class TrustedFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path folder = dir.makeDir("usr/libexec");
    fs::path file = dir.writeFile("usr/libexec/helper", "#!/bin/sh\necho hi\n");
    uid_t me = ::geteuid();

    TrustedFileRead read(const fs::path& path, uid_t owner, std::size_t limit = 1000)
    {
        return readTrustedFile(path.string(), owner, limit);
    }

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
    const fs::path target = dir.writeFile("elsewhere/helper", "#!/bin/sh\necho hi\n");
    ::chmod(target.c_str(), 0755);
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
                fs::create_directory_symlink(target.parent_path(), folder);
                return file;
            } },
        { "folder, not a file", [this] { return folder; } },
        { "pipe",
            [this] {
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
        SetUp();
        const fs::path path = c.spoil();
        const TrustedFileRead refused = read(path, me);
        EXPECT_FALSE(refused.bytes) << c.name;
        EXPECT_NE(refused.problem, "") << c.name;
        // Put the fixture back for the next case.
        std::error_code ignored;
        fs::remove(file, ignored);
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
        ASSERT_EQ(::chown(file.c_str(), 65534, static_cast<gid_t>(-1)), 0);
        EXPECT_FALSE(read(file, 0).bytes);
        EXPECT_TRUE(read(file, 65534).bytes);
    } else {
        EXPECT_FALSE(read(file, me + 1).bytes);
        EXPECT_TRUE(read(file, me).bytes);
    }
}

TEST_F(TrustedFileTest, GroupWriteIsTrustedOnlyForRootsGroup)
{
    ::chmod(file.c_str(), 0775);
    struct stat status { };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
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
        const int status = std::system(("setfacl -m " + std::string(c.entry) + " '" + c.spoiled.string() + "'").c_str());
        ASSERT_EQ(status, 0) << c.name << ": setfacl (Debian package acl) failed";
        const TrustedFileRead read = this->read(file, me);
        EXPECT_EQ(read.bytes.has_value(), c.isTrusted) << c.name << ": " << read.problem;
        ASSERT_EQ(std::system(("setfacl -b '" + c.spoiled.string() + "'").c_str()), 0);
    }
    EXPECT_TRUE(read(file, me).bytes);
}

} // namespace
} // namespace vexo
