#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFileTest, TellsAMissingFileFromOneThatCannotBeRead)
{
    test::TempDir dir;
    // Longer than one read, with bytes that are not text.
    std::string bytes(200'000, 'x');
    bytes[7] = '\0';
    bytes[100'000] = '\xFF';
    dir.writeFile("data", bytes);
    dir.makeDir("folder");
    fs::create_symlink(dir.path() / "loop", dir.path() / "loop");

    const auto whole = readWholeFile(dir.str() + "/data");
    EXPECT_EQ(whole.bytes, bytes);
    EXPECT_EQ(whole.error, 0);
    EXPECT_FALSE(whole.isMissing());

    const auto missing = readWholeFile(dir.str() + "/none");
    EXPECT_FALSE(missing.bytes);
    EXPECT_TRUE(missing.isMissing());

    for (const auto* name : { "/folder", "/loop" }) {
        const auto refused = readWholeFile(dir.str() + name);
        EXPECT_FALSE(refused.bytes) << name;
        EXPECT_NE(refused.error, 0) << name;
        EXPECT_FALSE(refused.isMissing()) << name;
    }
}

// A FIFO in a file's place must be refused at once: a read that waited on it
// would hang its reader (a scan, the administrator helper) for good.
TEST(ReadWholeFileTest, ARegularFileIsReadUpToItsLimitAndNothingElseIs)
{
    test::TempDir dir;
    dir.writeFile("small", "12345");
    dir.makeDir("folder");
    ASSERT_EQ(::mkfifo((dir.str() + "/pipe").c_str(), 0600), 0);
    fs::create_symlink(dir.path() / "small", dir.path() / "link");

    struct Case {
        const char* name;
        std::size_t limit;
        LinkAtPath links;
        bool isRead;
        int error;
    };
    for (const Case& c : {
             Case { "small", 5, LinkAtPath::followed, true, 0 },
             Case { "small", 4, LinkAtPath::followed, false, EFBIG },
             Case { "link", 5, LinkAtPath::followed, true, 0 },
             Case { "link", 5, LinkAtPath::refused, false, ELOOP },
             Case { "folder", 5, LinkAtPath::followed, false, EINVAL },
             Case { "pipe", 5, LinkAtPath::followed, false, EINVAL },
             Case { "none", 5, LinkAtPath::followed, false, ENOENT },
         }) {
        const FileRead read = readRegularFile(dir.str() + "/" + c.name, c.limit, c.links);
        EXPECT_EQ(read.bytes.has_value(), c.isRead) << c.name << " " << c.limit;
        EXPECT_EQ(read.error, c.error) << c.name << " " << c.limit;
        if (c.isRead) {
            EXPECT_EQ(*read.bytes, "12345") << c.name;
        }
    }
}

TEST(PathLookupTest, WhatStandsAtThePathItselfAndWhereItLeads)
{
    test::TempDir dir;
    dir.writeFile("folder/file", "x");
    fs::create_symlink(dir.path() / "folder", dir.path() / "folderLink");
    fs::create_symlink(dir.path() / "folder/file", dir.path() / "fileLink");
    fs::create_symlink(dir.path() / "none", dir.path() / "dangling");
    const std::string real = realPath(dir.str()).value_or(dir.str());

    EXPECT_TRUE(isRealFolder(dir.str() + "/folder"));
    EXPECT_FALSE(isRealFolder(dir.str() + "/folderLink"));
    EXPECT_FALSE(isRealFolder(dir.str() + "/folder/file"));
    EXPECT_TRUE(isRealFile(dir.str() + "/folder/file"));
    EXPECT_FALSE(isRealFile(dir.str() + "/fileLink"));
    EXPECT_FALSE(isRealFile(dir.str() + "/folder"));

    EXPECT_EQ(realPath(dir.str() + "/folderLink/file"), real + "/folder/file");
    EXPECT_FALSE(realPath(dir.str() + "/dangling"));

    // A dangling link is something: only what is surely not there is gone.
    EXPECT_FALSE(isGone(dir.str() + "/dangling"));
    EXPECT_TRUE(isGone(dir.str() + "/none"));
    EXPECT_TRUE(isGone(dir.str() + "/folder/file/below"));
    EXPECT_FALSE(isGone(dir.str() + "/folder/file"));
}

} // namespace
} // namespace vexo
