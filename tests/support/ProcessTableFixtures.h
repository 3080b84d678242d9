#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

// One process of a fixture process table (<root>/proc/<pid>/).
struct FixtureProcess {
    int pid = 0;
    // The command line's arguments (cmdline, NUL-separated).
    std::vector<std::string> arguments = {};
    // The cgroup file's text; empty for the session's own scope.
    std::string cgroup = {};
    // The Flatpak application its sandbox's /.flatpak-info names (under
    // root/), none when empty.
    std::string flatpakInfoApplication = {};
    // The folder its cwd link leads to; none when empty.
    std::filesystem::path workingFolder = {};
};

// Writes the process's folder under `root`/proc, which is made if need be.
void writeProcess(const std::filesystem::path& root, const FixtureProcess& process);

} // namespace vexo::test
