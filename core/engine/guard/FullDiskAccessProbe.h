#pragma once

#include <string>
#include <vector>

namespace vexo::FullDiskAccessProbe {

// A location whose readability tells whether the program may read protected
// user data: a folder is probed by listing it, a file by opening it.
struct Location {
    std::string path;
    bool isDirectory = false;

    bool operator==(const Location&) const = default;
};

// The probe locations in the order they are tried. The fixed texts are
// appended to home as they stand, so pass home without a trailing "/".
std::vector<Location> locations(const std::string& home);

// What is actually probed: the locations above, then the home folder itself.
// The protected locations belong to another system and never exist here, so
// a readable home is what counts as access.
std::vector<Location> probedLocations(const std::string& home);

} // namespace vexo::FullDiskAccessProbe
