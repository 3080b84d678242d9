#include "core/platform/ReadWholeFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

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

} // namespace
} // namespace vexo
