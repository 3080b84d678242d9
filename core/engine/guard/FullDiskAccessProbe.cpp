/*
 * Builds the probe lists by plain string joining without touching the disk: the fixed places under
 * home come first, and the longer list adds home itself as its last entry.
 */
#include "core/engine/guard/FullDiskAccessProbe.h"

namespace vexo::FullDiskAccessProbe {

std::vector<Location> locations(const std::string& home)
{
    return {
        { home + "/Library/Application Support/com.apple.TCC/TCC.db", false },
        { home + "/Library/Safari", true },
        { home + "/Library/Caches/com.apple.Safari", true },
        { home + "/Library/Mail", true },
    };
}

std::vector<Location> probedLocations(const std::string& home)
{
    auto result = locations(home);
    result.push_back({ home, true });
    return result;
}

} // namespace vexo::FullDiskAccessProbe
