#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace vexo {

// One running copy of an application: a process, told apart from a later
// process that reuses its id by the time it started.
struct RunningCopy {
    std::int32_t pid = 0;
    // Clock ticks after boot at which the process started.
    std::uint64_t startTime = 0;

    bool operator==(const RunningCopy&) const = default;
};

// The running applications of this user, and asking them to quit. Called on
// the GUI thread; every call answers at once.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // The processes of this user that run the application, in the system's
    // order: for a bundle or a home-installed folder, those whose program
    // lies inside it; for a single program file or an AppImage, those that
    // run that file (an AppImage's processes carry it in their APPIMAGE
    // value); for a Flatpak application, those in its cgroup scope. None for
    // a package of the system.
    virtual std::vector<RunningCopy> copies(const InstalledApp& app) const = 0;
    // Asks the copy to quit. A copy that has ended is left alone, even when
    // another process has its id now.
    virtual void terminate(const RunningCopy& copy) = 0;
    // The copy has ended: its process is gone or waits only to be reaped, or
    // its id belongs to another process now.
    virtual bool isTerminated(const RunningCopy& copy) const = 0;
    // The pause between two looks at copies that were asked to quit.
    virtual std::chrono::milliseconds checkInterval() const { return std::chrono::milliseconds(300); }
};

} // namespace vexo
