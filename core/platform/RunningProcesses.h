#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vexo {

// What the cleaner asks of the running processes before it offers a file a
// program uses while it runs: which processes exist, which Flatpak
// applications they belong to, and which files their command lines name.
struct RunningProcesses {
    // False when the process table could not be listed: nothing can be said
    // of any process then.
    bool isKnown = false;
    std::unordered_set<std::int32_t> ids;
    // Flatpak application ids with at least one process running, whoever's.
    std::set<std::string> flatpakApplications;
    // The last component of every argument that names a path ("-f
    // /run/kernel-1.json" gives "kernel-1.json"; "--file=a/b" gives "b"), and
    // every bare name that names an entry of the process's working folder
    // ("-f kernel-1.json" run there).
    std::unordered_set<std::string> namedFiles;
};

// Reads the process table under `root` ("/" for this machine; tests give a
// fixture tree holding proc/). A process belongs to a Flatpak application
// when its cgroup is a scope Flatpak made for it ("app-flatpak-<id>-<n>.scope")
// or its root holds the sandbox's /.flatpak-info naming it. What cannot be
// read of one process (another user's, or one that ended meanwhile) is passed
// over. A bare name is looked up in <root>/proc/<pid>/cwd.
RunningProcesses readRunningProcesses(const std::string& root);

// The application ids of the Flatpak scopes a /proc/<pid>/cgroup text names.
std::set<std::string> flatpakScopeApplications(std::string_view cgroup);
// The application a sandbox's /.flatpak-info names ("name" in [Application]).
std::string flatpakInfoApplication(std::string_view info);

} // namespace vexo
