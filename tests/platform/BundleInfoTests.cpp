#include "core/platform/BundleInfo.h"

#include "support/TempDir.h"
#include "support/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vexo {
namespace {

using Strings = std::map<std::string, std::string>;

TEST(BundleInfoTest, ReadsOnlyTopLevelTextValuesInBothFormats)
{
    test::TempDir dir;
    const Strings strings = { { "CFBundleIdentifier", "com.example.x" }, { "Empty", "" }, { "Ünïcødé", "välue" } };
    for (const auto format : { test::PlistFormat::xml, test::PlistFormat::binary }) {
        const auto path = dir.writeFile("Info.plist", test::propertyListOf(strings, format));
        EXPECT_EQ(readPropertyListStrings(path.string()), strings);
    }

    const auto mixed = dir.writeFile("Mixed.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>Text</key><string>yes</string><key>Number</key><integer>3</integer>"
        "<key>Flag</key><true/><key>List</key><array><string>no</string></array>"
        "<key>Nested</key><dict><key>Inner</key><string>no</string></dict></dict></plist>");
    EXPECT_EQ(readPropertyListStrings(mixed.string()), (Strings { { "Text", "yes" } }));
}

TEST(BundleInfoTest, RefusesWhatIsNotABoundedDictionary)
{
    test::TempDir dir;
    EXPECT_FALSE(readPropertyListStrings(dir.str() + "/missing.plist").has_value());
    EXPECT_FALSE(readPropertyListStrings(dir.writeFile("empty.plist").string()).has_value());
    EXPECT_FALSE(readPropertyListStrings(dir.writeFile("garbage.plist", "not a plist \x01\x02").string()).has_value());
    EXPECT_FALSE(readPropertyListStrings(
        dir.writeFile("array.plist", "<plist version=\"1.0\"><array><string>a</string></array></plist>").string())
                     .has_value());
    EXPECT_FALSE(readPropertyListStrings(dir.makeDir("folder.plist").string()).has_value());
    // A pipe is not waited on.
    const std::string fifo = dir.str() + "/fifo.plist";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readPropertyListStrings(fifo).has_value());

    // The cap is exact: a list of exactly 1 MiB is read, one byte more is not.
    std::string plist = test::propertyListOf({ { "Key", "value" } }, test::PlistFormat::xml);
    const auto atCap = plist.substr(0, plist.find("<plist")) + std::string(maximumPropertyListBytes - plist.size(), ' ')
        + plist.substr(plist.find("<plist"));
    ASSERT_EQ(atCap.size(), maximumPropertyListBytes);
    EXPECT_EQ(readPropertyListStrings(dir.writeFile("at-cap.plist", atCap).string()), (Strings { { "Key", "value" } }));
    EXPECT_FALSE(readPropertyListStrings(dir.writeFile("over-cap.plist", " " + atCap).string()).has_value());
}

TEST(BundleInfoTest, BundleOpensWhenItIsAFolder)
{
    test::TempDir dir;
    test::makeBundle(dir, "Full.app", { { "CFBundleIdentifier", "com.example.full" } });
    const auto full = readBundleInfo(dir.str() + "/Full.app");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->identifier(), "com.example.full");
    EXPECT_FALSE(full->string("CFBundleName").has_value());

    dir.makeDir("Bare.app");
    const auto bare = readBundleInfo(dir.str() + "/Bare.app");
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->strings.empty());

    dir.writeFile("File.app", "x");
    EXPECT_FALSE(readBundleInfo(dir.str() + "/File.app").has_value());
    EXPECT_FALSE(readBundleInfo(dir.str() + "/Missing.app").has_value());
}

} // namespace
} // namespace vexo
