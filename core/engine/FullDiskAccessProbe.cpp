/*
 * Builds four fixed paths under the given home folder, each paired with a flag that is false only
 * for the TCC database.
 */
#include "core/engine/FullDiskAccessProbe.h"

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

} // namespace vexo::FullDiskAccessProbe
