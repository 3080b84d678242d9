#pragma once

#include "app/platform/RunningApplications.h"

#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The running applications as the process table tells them: a copy is a
// process of the user whose program (/proc/<pid>/exe) lies inside the
// bundle or home-installed folder, or is the application's file; an
// AppImage's processes also by their APPIMAGE value or an argument naming
// the file (/proc/<pid>/environ, cmdline); a Flatpak application's by their
// cgroup scope (/proc/<pid>/cgroup). Quitting sends SIGTERM through a process
// descriptor after checking the start time (field 22 of /proc/<pid>/stat), so
// a process that took over an ended copy's id is never signalled.
class ProcRunningApplications final : public RunningApplications {
public:
    // `root` holds the proc folder ("/" for this machine; tests give a
    // fixture tree); `user` is whose processes count.
    explicit ProcRunningApplications(std::string root = "/", uid_t user = ::getuid());

    std::vector<RunningCopy> copies(const InstalledApp& app) const override;
    // Signals only processes of this machine: with a fixture root it does
    // nothing, as the ids there are not real.
    void terminate(const RunningCopy& copy) override;
    bool isTerminated(const RunningCopy& copy) const override;

    // What the copies and the checks read of /proc/<pid>/stat.
    struct ProcessState {
        char state = '?';
        std::uint64_t startTime = 0;
    };
    // "pid (name) state ..." with the fields numbered as in proc(5); the
    // name may hold spaces and parentheses, so the fields start after the
    // last ")".
    static std::optional<ProcessState> parseStat(std::string_view text);
    // The real user id of a /proc/<pid>/status text ("Uid:" line, first field).
    static std::optional<uid_t> parseRealUser(std::string_view text);
    // Whether a /proc/<pid>/cgroup text puts the process in a scope Flatpak
    // made for the application: a path element "app-flatpak-<id>-<n>.scope".
    static bool isInFlatpakScope(std::string_view cgroup, std::string_view id);
    // The NUL-separated texts of /proc/<pid>/cmdline or environ.
    static std::vector<std::string> separatedTexts(std::string_view text);

private:
    std::optional<ProcessState> readState(std::int32_t pid) const;
    // The user's processes for which `belongs` answers true, given the
    // process's /proc folder.
    std::vector<RunningCopy> matching(const std::function<bool(const std::string& folder)>& belongs) const;

    std::string root_;
    uid_t user_;
};

} // namespace vexo
