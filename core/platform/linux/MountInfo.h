#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of /proc/self/mountinfo, read by the volume sampler and by the
// removal's mount check.
namespace vexo::mountinfo {

struct MountLine {
    std::string device; // "major:minor"
    std::string mountPath;
    std::string fileSystem;
    std::string source;
};

// Every well-formed line of the file's text, in the order the kernel lists
// them (a later mount on the same path hides an earlier one).
std::vector<MountLine> parseMountInfo(std::string_view text);

} // namespace vexo::mountinfo
