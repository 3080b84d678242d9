#include "core/engine/guard/FullDiskAccessProbe.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(FullDiskAccessProbeTest, LocationsInOrder)
{
    using Location = FullDiskAccessProbe::Location;
    const std::vector<Location> expected = {
        { "/Users/me/Library/Application Support/com.apple.TCC/TCC.db", false },
        { "/Users/me/Library/Safari", true },
        { "/Users/me/Library/Caches/com.apple.Safari", true },
        { "/Users/me/Library/Mail", true },
    };
    EXPECT_EQ(FullDiskAccessProbe::locations("/Users/me"), expected);
    // The texts are appended as they stand.
    EXPECT_EQ(FullDiskAccessProbe::locations("/home/me/")[1].path, "/home/me//Library/Safari");

    auto probed = expected;
    probed.push_back({ "/Users/me", true });
    EXPECT_EQ(FullDiskAccessProbe::probedLocations("/Users/me"), probed);
}

} // namespace
} // namespace vexo
