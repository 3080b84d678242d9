#include "core/platform/BundleInfo.h"

#include "support/TempDir.h"
#include "support/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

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

// A binary list written by hand, as a hostile bundle could ship it: the
// dictionary {"CFBundleName": "X", "a": first} over a chain of `depth` arrays,
// each referring `fanOut` times to the next (the last one empty, or referring
// back to the first when `isCycle`).
std::string binaryListWithNesting(std::uint32_t depth, std::uint32_t fanOut, bool isCycle = false)
{
    const auto bigEndian = [](std::uint64_t value, int bytes) {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
        return out;
    };
    std::vector<std::string> objects = { "\xD2" + bigEndian(1, 4) + bigEndian(2, 4) + bigEndian(3, 4) + bigEndian(4, 4),
        "\x5C"
        "CFBundleName",
        "\x51"
        "a",
        "\x51"
        "X" };
    for (std::uint32_t level = 0; level < depth; ++level) {
        const bool isLast = level + 1 == depth;
        if (isLast && !isCycle) {
            objects.push_back("\xA0");
            continue;
        }
        std::string array(1, static_cast<char>(0xA0 + fanOut));
        for (std::uint32_t i = 0; i < fanOut; ++i)
            array += bigEndian(isLast ? 4 : 5 + level, 4);
        objects.push_back(array);
    }
    std::string data = "bplist00";
    std::string table;
    for (const auto& object : objects) {
        table += bigEndian(data.size(), 4);
        data += object;
    }
    const std::size_t tableOffset = data.size();
    return data + table + std::string(6, '\0') + "\x04\x04" + bigEndian(objects.size(), 8) + bigEndian(0, 8)
        + bigEndian(tableOffset, 8);
}

TEST(BundleInfoTest, RefusesBinaryListsThatExpandBeyondAnyInformationDictionary)
{
    test::TempDir dir;
    const Strings name = { { "CFBundleName", "X" } };
    const auto read = [&dir](const std::string& data) {
        return readPropertyListStrings(dir.writeFile("Info.plist", data).string());
    };
    // Modest nesting and sharing are read.
    EXPECT_EQ(read(binaryListWithNesting(20, 1)), name);
    EXPECT_EQ(read(binaryListWithNesting(12, 2)), name);
    // Deep enough to overflow a recursive parser, or a few hundred bytes
    // asking for hundreds of thousands of copies: refused.
    EXPECT_FALSE(read(binaryListWithNesting(5000, 1)).has_value());
    EXPECT_FALSE(read(binaryListWithNesting(18, 2)).has_value());
    EXPECT_FALSE(read(binaryListWithNesting(3, 1, true)).has_value());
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
